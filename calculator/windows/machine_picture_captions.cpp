/*
 * Rewrites the text of an SVG picture, replacing the content of each text element that exactly
 * matches one of the listed Russian captions with its translation in the "MachinePicture" context.
 * QT_TRANSLATE_NOOP only marks the strings for extraction, so the lookup happens on each call and
 * follows whichever translator is installed at that moment.
 */
#include "calculator/windows/machine_picture_captions.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QString>

namespace kinecalc {

namespace {
// Every caption of resources/machines, as the drawings spell it.
const char* const kCaptions[] = {
    QT_TRANSLATE_NOOP("MachinePicture", "сферические углы θ, φ"),
    QT_TRANSLATE_NOOP("MachinePicture", "схема 0: A вокруг X, затем C вокруг Z"),
    QT_TRANSLATE_NOOP("MachinePicture", "схема 1: B под 45° (0,1,−1), затем C"),
    QT_TRANSLATE_NOOP("MachinePicture", "схема 2: B под 45° (0,1,1), затем C"),
    QT_TRANSLATE_NOOP("MachinePicture", "схема 3: B вокруг Y, затем C вокруг Z"),
    QT_TRANSLATE_NOOP("MachinePicture", "схема 4: A вокруг X, затем B вокруг Y"),
    QT_TRANSLATE_NOOP("MachinePicture", "схема 5: A вокруг X (обратно), затем C"),
    QT_TRANSLATE_NOOP("MachinePicture", "схема 6: одна ось B вокруг Y"),
    QT_TRANSLATE_NOOP("MachinePicture", "схема 7: A вокруг X, затем C вокруг Z"),
    QT_TRANSLATE_NOOP("MachinePicture", "схема 8: одна ось A вокруг X (обратно)"),
};
}  // namespace

QByteArray TranslateMachinePicture(const QByteArray& svg) {
    // Matches only text elements whose content holds no nested tag, so a caption split by an inner
    // element is left as drawn. The expression is compiled once.
    static const QRegularExpression text(QStringLiteral("(<text[^>]*>)([^<]*)(</text>)"));
    const QString source = QString::fromUtf8(svg);
    QString out;
    qsizetype done = 0;
    // The output is built by copying the source up to each replaced caption; `done` marks where
    // copying stopped. Texts that match no caption are copied later, with the next stretch or with
    // the tail.
    for (const QRegularExpressionMatch& match : text.globalMatch(source)) {
        const QString caption = match.captured(2);
        for (const char* known : kCaptions) {
            // The comparison is exact, so a caption spelled with other spaces or characters stays
            // in Russian.
            if (caption != QString::fromUtf8(known)) continue;
            out += QStringView(source).mid(done, match.capturedStart(2) - done);
            // Escaped so that a translation holding "&" or "<" cannot break the SVG markup.
            out += QCoreApplication::translate("MachinePicture", known).toHtmlEscaped();
            done = match.capturedEnd(2);
            break;
        }
    }
    out += QStringView(source).mid(done);
    return out.toUtf8();
}

}  // namespace kinecalc
