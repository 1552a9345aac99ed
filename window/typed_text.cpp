#include "typed_text.h"

#include "reckoning.h"

#include <QKeyEvent>

#include <cstdint>

QString TypedText(const QKeyEvent& event)
{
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
    TypedTextVerdict verdict{true, false};
    for (const QChar unit : text) {
        const KeyVerdict key = FilterKey(static_cast<std::int16_t>(unit.unicode()));
        verdict.Accepted = verdict.Accepted && key.Code != 0;
        verdict.ShowCommaWarning = verdict.ShowCommaWarning || key.ShowCommaWarning;
    }
    return verdict;
}
