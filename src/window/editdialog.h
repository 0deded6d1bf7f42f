#pragma once

#include <QDialog>

#include <functional>

class QLabel;

namespace Ui {
class EditDialog;
}

// The small modal editor for the text of a clipping. It remembers its size between uses. A text the
// check refuses is not accepted: the dialog stays open with it and says why.
class EditDialog : public QDialog
{
    Q_OBJECT

public:
    explicit EditDialog(QWidget *parent = nullptr);
    ~EditDialog() override;

    void setText(QString text);
    QString text() const;
    // Gives the reason a text cannot be taken, or an empty text.
    void setCheck(std::function<QString(const QString &)> check) { m_check = std::move(check); }
    void accept() override;

protected:
    void changeEvent(QEvent *event) override;

private:
    Ui::EditDialog *ui;
    std::function<QString(const QString &)> m_check;
    QLabel *m_refusal;
};
