// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

#include "typed_text.h"

#include <QKeyEvent>

#include <cstddef>
#include <string_view>

QString TypedText(const QKeyEvent& event)
{
    // Shift and the keypad do not count, so Ctrl+Shift+V gives 22 just as Ctrl+V does.
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (modifiers == Qt::ControlModifier) {
        const int key = event.key();
        if (key >= Qt::Key_A && key <= Qt::Key_Z)
            return QString(QChar(key - Qt::Key_A + 1));
        // A line edit inserts nothing for Ctrl with any other key.
        return {};
    }
    const QString text = event.text();
    if (text == QChar(0x7F))
        return {};
    return text;
}

TypedTextVerdict JudgeTypedText(const QString& text)
{
    const QStringView units(text);
    return JudgeTypedText(std::u16string_view(units.utf16(), static_cast<std::size_t>(units.size())));
}
