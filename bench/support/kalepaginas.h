#pragma once
// A plain program's pages: texts written straight onto A4 pages of a page document, a page
// head on every page, a band of lines going to a new page when it does not fit, with no report
// engine in between. The bare sides of the long reports lay their pages out with it.
#include "platform/report/document.h"
#include "platform/report/report.h"

#include <functional>

namespace kaal
{

class KalePaginas
{
public:
    static constexpr double Marge = 10, Onder = 297 - 10;

    // kop writes a page's head and returns its height; texts are in the font of size punten.
    explicit KalePaginas(std::function<double(KalePaginas&, int)> kop, double punten = 10)
        : kop_(std::move(kop))
    {
        font_.pointSize = punten;
        rix::report::Font vet = font_;
        vet.bold = true;
        gewoon_ = stijl(font_, Qt::AlignLeft);
        rechts_ = stijl(font_, Qt::AlignRight);
        vet_ = stijl(vet, Qt::AlignLeft);
    }

    void begin() { nieuwePagina(); }
    // A band of height h: on a new page when the page has lines and it does not fit; its
    // texts go at top within it, then the band is closed with sluit.
    void ruimte(double h)
    {
        if (heeftRegels_ && y_ + h > Onder + 1e-6)
            nieuwePagina();
        heeftRegels_ = true;
    }
    void sluit(double h) { y_ += h; }

    void tekst(double x, double top, const QString& t, bool vet = false)
    {
        tekst(x, top, t, vet ? vet_ : gewoon_);
    }
    void tekst(double x, double top, const QString& t, quint32 stijl)
    {
        if (!t.isEmpty())
            doc_.pages.addText(Marge + x, y_ + top, 60, stijl, t);
    }
    // Right-aligned against the right edge of x + breedte.
    void rechts(double x, double breedte, double top, const QString& t)
    {
        if (t.isEmpty())
            return;
        const double w = rix::report::textWidth(font_, t);
        doc_.pages.addText(Marge + x + breedte - w, y_ + top, w, rechts_, t);
    }
    void lijn(double x, double top, double breedte)
    {
        doc_.pages.addShape(rix::report::Item::Line, Marge + x, y_ + top, Marge + x + breedte,
                            lijn_);
    }

    rix::report::PageDocument klaar()
    {
        doc_.pages.finish();
        return std::move(doc_);
    }

    quint32 stijl(const rix::report::Font& font, Qt::Alignment a)
    {
        rix::report::ItemStyle s;
        s.font = font;
        s.alignment = a;
        s.height = rix::report::lineHeight(font);
        return doc_.pages.styleIndex(s);
    }

private:
    void nieuwePagina()
    {
        doc_.pages.addPage(QSizeF(210, 297));
        y_ = Marge;
        heeftRegels_ = false;
        y_ += kop_(*this, ++pagina_);
    }

    std::function<double(KalePaginas&, int)> kop_;
    rix::report::PageDocument doc_;
    rix::report::Font font_;
    quint32 gewoon_ = 0, rechts_ = 0, vet_ = 0;
    quint32 lijn_ = doc_.pages.styleIndex([] {
        rix::report::ItemStyle s;
        s.kind = rix::report::Item::Line;
        return s;
    }());
    double y_ = 0;
    int pagina_ = 0;
    bool heeftRegels_ = false;
};

// The texts of a document, to compare a plain side's end state with the program's.
inline qint64 tekstenIn(const rix::report::PageDocument& doc)
{
    qint64 n = 0;
    for (size_t i = 0; i < doc.pages.size(); ++i)
        for (const rix::report::Item& it : doc.pages.page(i).items)
            n += it.kind == rix::report::Item::Text;
    return n;
}

} // namespace kaal
