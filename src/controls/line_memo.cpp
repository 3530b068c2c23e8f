#include "controls/line_memo.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>

namespace hv {

namespace {

// The text document breaks paragraphs at U+2029 and at its frame marks U+FDD0/U+FDD1, so
// inside the box these stand in for them: noncharacters, which no text exchanged between
// programs holds.
constexpr std::pair<char16_t, char16_t> StandIns[] = {{u'\u2029', u'\uFDD2'}, {u'\uFDD0', u'\uFDD3'}, {u'\uFDD1', u'\uFDD4'}};

QString Inside(QString text)
{
    for (const auto &[real, standIn] : StandIns)
        text.replace(QChar(real), QChar(standIn));
    return text;
}

QString Outside(QString text)
{
    for (const auto &[real, standIn] : StandIns)
        text.replace(QChar(standIn), QChar(real));
    return text;
}

bool NeedsStandIn(const QString &text)
{
    for (const auto &[real, standIn] : StandIns)
        if (text.contains(QChar(real)))
            return true;
    return false;
}

} // namespace

void LineMemo::setLines(const QStringList &lines) { setPlainText(Inside(lines.join(QLatin1Char('\n')))); }

QStringList LineMemo::lines() const
{
    QStringList out;
    // Block by block: the plain text of the whole document would turn no-break spaces into
    // blanks and U+2028 into line ends.
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
        out << Outside(b.text());
    return out;
}

void LineMemo::insertFromMimeData(const QMimeData *source)
{
    if (source->hasText())
        insertPlainText(Inside(source->text()));
    else
        QPlainTextEdit::insertFromMimeData(source);
}

void LineMemo::keyPressEvent(QKeyEvent *e)
{
    if (!NeedsStandIn(e->text())) {
        QPlainTextEdit::keyPressEvent(e);
        return;
    }
    QKeyEvent mapped(e->type(), e->key(), e->modifiers(), Inside(e->text()), e->isAutoRepeat(), static_cast<ushort>(e->count()));
    QPlainTextEdit::keyPressEvent(&mapped);
    e->setAccepted(mapped.isAccepted());
}

void LineMemo::inputMethodEvent(QInputMethodEvent *e)
{
    if (NeedsStandIn(e->commitString()))
        e->setCommitString(Inside(e->commitString()), e->replacementStart(), e->replacementLength());
    QPlainTextEdit::inputMethodEvent(e);
}

} // namespace hv
