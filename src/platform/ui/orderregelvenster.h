#pragma once
// The line window of the order and invoice entry: twelve rows over numbered lines, the top one
// running from 1 to a last top line (243: the last reachable line is 254). Each row is a set of
// edits, one per column the caller gives; a text line shows its kind letter and text edits in
// place of the article edits from a column the caller gives. The window holds no data: it asks
// the caller for each cell's text and tells it what was typed, so a row whose number has no
// line shows empty and becomes a line when the caller creates it on entering a cell.
#include "platform/ui/edits.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;

namespace rix::ui
{

struct RegelKolom {
    QString veld; // the line's field, also the edits' name (veld + row 1..12)
    QString kop;
    int breedte = 80; // pixels
    bool alleenLezen = false;
    KeyFilter toetsen = KeyFilter::None;
    int maxLengte = 0;
    QString masker = {};     // an edit mask ("!99/99/9999;1; "): the cell is a MaskEdit
    QStringList keuzes = {}; // a drop-down list: the cell takes only these items
};

class OrderRegelVenster : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Rijen = 12;

    explicit OrderRegelVenster(QWidget* parent = nullptr);

    // Builds the rows: the article columns, then the kind letter and text edits that stand in
    // their place from column tekstVanaf on for a text line.
    void setKolommen(const QList<RegelKolom>& kolommen, int tekstVanaf,
                     const QString& letterVeld = QStringLiteral("IsTekst"),
                     const QString& tekstVeld = QStringLiteral("Tekst"));
    void setLaatsteBovensteRegel(int n) { laatsteBoven_ = n; }
    int laatsteBovensteRegel() const { return laatsteBoven_; }

    // ---- the caller's lines
    std::function<QString(int regel, const QString& veld)> Tekst;
    std::function<bool(int regel)> IsTekstRegel;
    // Whether a cell can be entered (description, price, quantity need an article number).
    std::function<bool(int regel, const QString& veld)> KolomAan;
    // ---- events (run through the exception guard)
    std::function<void(int regel, const QString& veld)> OnEnter;
    std::function<void(int regel, const QString& veld)> OnExit;
    std::function<void(int regel, const QString& veld, const QString& tekst)> OnTextEdited;
    // Before the window's own keys; key = 0 consumes.
    std::function<void(int regel, const QString& veld, int& key, Qt::KeyboardModifiers)> OnKeyDown;
    // A typed character; a null QChar drops it, another one replaces it.
    std::function<void(int regel, const QString& veld, QChar& ch)> OnKeyPress;
    // Whether leaving a cell for the widget that has the focus now checks nothing (the cancel
    // button: what was typed is dropped anyway).
    std::function<bool(QWidget* naar)> VrijVertrek;

    // A number cell (KeyFilter::Decimal or Amount) holding what is no number in Dutch is
    // refused as the data grids refuse it, and the focus stays in it; a number typed with
    // thousands points is taken as the grids store it. Leaving a cell checks this before
    // OnExit; a save checks the current cell with it first. True when the cell may be left.
    bool HuidigeCelGeldig();

    int BovensteRegel() const { return boven_; }
    // Moves the window (1 .. last top line) and puts the focus back on the same row and column.
    void ZetBovensteRegel(int boven);
    void NaarEersteRegel() { ZetBovensteRegel(1); }
    void Omhoog12() { ZetBovensteRegel(boven_ - 12); }
    void Omhoog1() { ZetBovensteRegel(boven_ - 1); }
    void Omlaag1() { ZetBovensteRegel(boven_ + 1); }
    void Omlaag12() { ZetBovensteRegel(boven_ + 12); }
    void NaarLaatsteRegel() { ZetBovensteRegel(laatsteBoven_); }
    // Home and End move to the first and last window (else they stay with the edit).
    void setHomeEndVenster(bool aan) { homeEndVenster_ = aan; }

    // Shows every row again from the caller's lines.
    void Vernieuw();
    // Shows one row again (its line changed).
    void VernieuwRegel(int regel);
    void setBewerken(bool aan);

    // The focus: row 1..12 and field; regel = BovensteRegel + row - 1.
    QLineEdit* Edit(int rij, const QString& veld) const;
    void GaNaar(int rij, const QString& veld);
    int HuidigeRij() const { return rij_; }
    QString HuidigVeld() const { return veld_; }
    int HuidigeRegel() const { return rij_ > 0 ? boven_ + rij_ - 1 : 0; }
    QStringList Velden() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Cel {
        int rij = 0;
        QString veld;
    };
    Cel celVan(QObject* o) const;
    void toonRij(int rij);
    void plaatsFocus(int rij, const QString& veld);
    bool toets(const Cel& c, QKeyEvent* e);
    const RegelKolom* kolom(const QString& veld) const;
    bool celGeldig(const Cel& c);
    // A drop-down cell: a typed letter picks the next item starting with it; Alt+Down or F4
    // opens the list.
    bool keuzeToets(QLineEdit* edit, const RegelKolom& kol, QKeyEvent* e);
    void toonKeuzes(QLineEdit* edit);
    void kies(QLineEdit* edit, const QString& item);

    QList<RegelKolom> kolommen_;
    QString letterVeld_, tekstVeld_;
    int tekstVanaf_ = 0;
    int boven_ = 1;
    int laatsteBoven_ = 243;
    bool homeEndVenster_ = false;
    bool bezig_ = false;
    bool bewerken_ = false;
    int rij_ = 0;
    QString veld_;
    QList<QLabel*> nummers_;
    QList<QHash<QString, QLineEdit*>> edits_; // per row
};

} // namespace rix::ui
