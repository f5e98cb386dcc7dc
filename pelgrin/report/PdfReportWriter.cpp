#include "PdfReportWriter.h"

#include "ChartLayout.h"
#include "ChartObject.h"
#include "FileErrorText.h"
#include "HtmlReportWriter.h"
#include "ReportFonts.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>
#include <QTextOption>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("PdfReportWriter", text);
}

constexpr int kDotsPerInch = 600;
constexpr double kMarginMm = 15.0;
constexpr double kFooterInches = 0.3;

} // namespace

QFont PdfReportWriter::font()
{
    QFont face;
    face.setFamilies(ReportFonts::families());
    face.setPointSizeF(9.0);
    // Shaped Latin text in the CJK faces takes glyphs the PDF's text layer cannot map back to
    // characters (a copied hash or figure would lose its digits); unshaped, every glyph is the
    // character's own.
    face.setStyleStrategy(QFont::PreferNoShaping);
    return face;
}

std::unique_ptr<QTextDocument> PdfReportWriter::document(const ReportContent &content)
{
    auto doc = std::make_unique<QTextDocument>();
    doc->setDefaultFont(font());
    doc->setDocumentMargin(0.0);
    // Words stay whole: the table layout then gives each column at least its longest word
    // instead of breaking headers inside a word.
    QTextOption wrapping = doc->defaultTextOption();
    wrapping.setWrapMode(QTextOption::WordWrap);
    doc->setDefaultTextOption(wrapping);
    std::vector<ChartDrawing> drawings;
    for (const ReportChart &chart : content.charts)
        drawings.push_back(ChartLayout::draw(chart));
    auto *charts = new ChartObject(std::move(drawings), font(), doc.get());
    doc->documentLayout()->registerHandler(QTextFormat::ImageObject, charts);
    doc->setHtml(HtmlReportWriter::html(content, HtmlReportWriter::Charts::References));
    return doc;
}

bool PdfReportWriter::write(const ReportContent &content, const QString &path, QString *reason)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *reason = FileErrorText::fromDevice(file);
        return false;
    }
    {
        QPdfWriter writer(&file);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                              QPageLayout::Millimeter);
        writer.setResolution(kDotsPerInch);
        writer.setTitle(content.title);
        writer.setCreator(content.footer);
        QPainter painter;
        if (!painter.begin(&writer)) {
            *reason = tr("PDF の書き出しを始められません。");
            file.cancelWriting();
            return false;
        }
        const std::unique_ptr<QTextDocument> doc = document(content);
        doc->documentLayout()->setPaintDevice(&writer);
        const QRect body = writer.pageLayout().paintRectPixels(kDotsPerInch);
        const double footer = kFooterInches * kDotsPerInch;
        const QSizeF page(body.width(), body.height() - footer);
        doc->setPageSize(page);
        const int pages = doc->pageCount();
        QFont small = font();
        small.setPointSizeF(7.0);
        for (int p = 0; p < pages; ++p) {
            if (p > 0)
                writer.newPage();
            painter.save();
            painter.translate(0.0, -p * page.height());
            QAbstractTextDocumentLayout::PaintContext context;
            context.clip = QRectF(0.0, p * page.height(), page.width(), page.height());
            // The layout draws every block that meets the page whole: a chart that begins on
            // the next page must not show its top above this page's foot.
            painter.setClipRect(context.clip);
            doc->documentLayout()->draw(&painter, context);
            painter.restore();
            painter.setFont(small);
            painter.setPen(QColor(0x66, 0x66, 0x66));
            const QRectF foot(0.0, page.height(), page.width(), footer);
            painter.drawText(foot, Qt::AlignLeft | Qt::AlignBottom,
                             content.title + QStringLiteral("　") + content.footer);
            painter.drawText(foot, Qt::AlignRight | Qt::AlignBottom,
                             tr("%1 / %2 ページ").arg(p + 1).arg(pages));
        }
        painter.end();
    }
    if (!file.commit()) {
        *reason = FileErrorText::fromDevice(file);
        return false;
    }
    return true;
}
