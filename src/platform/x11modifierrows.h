#pragma once

#include "platform/keycodes.h"

#include <QList>

#include <algorithm>
#include <array>
#include <utility>

// The rows of the X server's modifier mapping as key synthesis uses them: row n holds the key
// codes of modifier bit 1 << n (Shift, Lock, Control, Mod1 to Mod5).
namespace X11ModifierRows {

using Rows = QList<QList<int>>;

// Rows that stand for a modifier flag. Lock and Mod2 (NumLock) are locks, Mod3 is unused on common
// layouts; Mod5 is AltGr, the Option of PC keyboards.
constexpr std::array<std::pair<int, quint64>, 5> Flagged{{
    {0, MacFlag::Shift},
    {2, MacFlag::Control},
    {3, MacFlag::Option},
    {6, MacFlag::Command},
    {7, MacFlag::Option},
}};

// The rows of Caps Lock and Num Lock: a press and release switches them.
constexpr std::array<int, 2> Locks{1, 4};

inline bool contains(const Rows &rows, int keycode)
{
    return std::any_of(rows.cbegin(), rows.cend(), [keycode](const QList<int> &row) { return row.contains(keycode); });
}

inline bool isLock(const Rows &rows, int keycode)
{
    return std::any_of(Locks.cbegin(), Locks.cend(), [&](int row) { return rows.value(row).contains(keycode); });
}

} // namespace X11ModifierRows
