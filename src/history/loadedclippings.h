#pragma once

#include "history/historyindex.h"
#include "history/historyload.h"

#include <QList>
#include <QString>

#include <atomic>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class ClippingItem;
struct HistoryDocument;

// The clippings of a read document made into items, ready to be added to the history. Making them
// needs no model, so a history read ahead of the window is also made into items ahead of it, on
// the reading threads. Items not taken are deleted with this.
class LoadedClippings
{
public:
    LoadedClippings();
    // Takes the document's clippings (leaving none) and icons. Once stop is set, the items not made
    // yet are left out: the clippings are not to be added.
    explicit LoadedClippings(HistoryDocument &document, const std::atomic<bool> *stop = nullptr);
    LoadedClippings(LoadedClippings &&other) noexcept;
    LoadedClippings &operator=(LoadedClippings &&other) noexcept;
    ~LoadedClippings();

    qsizetype size() const { return qsizetype(m_items.size()); }
    const ClippingItem *item(qsizetype index) const { return m_items[size_t(index)].get(); }
    // The items in document order; the caller owns them.
    QList<ClippingItem *> take();

    // Builds the history's lookups of the items, as rows of an empty history in document order,
    // here rather than on the thread that adds them.
    void buildIndex();
    // The lookups buildIndex() built, or null.
    std::shared_ptr<HistoryIndex::Tables> indexTables() const { return m_tables; }
    // Works out where each item goes in the history as a load of the file places them (those of one
    // second as they came), here rather than on the thread that adds them; see LoadedClippings()
    // for stop.
    void buildPlan(const std::atomic<bool> *stop = nullptr);
    // The plan buildPlan() worked out, or none.
    const std::optional<HistoryLoad::Plan> &plan() const { return m_plan; }
    std::optional<HistoryLoad::Plan> takePlan() { return std::exchange(m_plan, std::nullopt); }

    // Image file names that would lead out of the image cache, with the id of their clipping, in
    // document order. Those items were given no file name.
    const QList<std::pair<QString, QString>> &unsafeFileNames() const { return m_unsafeFileNames; }
    // The items, still held here.
    QList<ClippingItem *> items() const;

private:

    std::vector<std::unique_ptr<ClippingItem>> m_items;
    std::shared_ptr<HistoryIndex::Tables> m_tables;
    std::optional<HistoryLoad::Plan> m_plan;
    QList<std::pair<QString, QString>> m_unsafeFileNames;
};
