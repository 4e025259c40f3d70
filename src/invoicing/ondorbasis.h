#pragma once
// The order window over the standard order (OrderOpslag): the header rows (number, debtor with
// its search and address, order and delivery date, delivery conditions, status), the article
// lines with their fill from the article, the deposit line and the text lines, the debtor and
// the shipping address, new, change, delete and cancel, and the packing slip and cash invoice
// after a save. The standard window, the wholesaler's and the bulk-goods supplier's derive from
// it; each adds its own header rows, its store and what a save leads to, and a window whose
// lines follow rules of their own keeps its line steps.
#include "dialogs/orderinvoer.h"
#include "invoicing/afdfact_regels.h"
#include "invoicing/orderopslag.h"

#include <QDate>
#include <functional>

class QComboBox;
class QFormLayout;

class TOnderhoudOrdersBasis : public TOrderInvoerForm
{
    Q_OBJECT
public:
    ~TOnderhoudOrdersBasis() override;

    QLineEdit* NummerEdit = nullptr;
    QLineEdit* DebiteurEdit = nullptr;
    QPushButton* DebiteurZoekBitBtn = nullptr;
    QWidget* DebiteurPanel = nullptr;
    QLabel* DebiteurLabel = nullptr;
    QLabel* VerzendLabel = nullptr;
    QPushButton* VerzendVorigeBtn = nullptr;
    QPushButton* VerzendVolgendeBtn = nullptr;
    rix::ui::DateEdit* OrderdatumEdit = nullptr;
    rix::ui::DateEdit* LeverdatumEdit = nullptr;
    QComboBox* AfleverconditiesComboBox = nullptr;
    QLabel* StatusLabel = nullptr;
    QWidget* KopPanel = nullptr;

    void NieuwBitBtnClick() override;
    void WijzigenBitBtnClick() override;
    void VerwijderenBitBtnClick() override;
    void OpslaanBitBtnClick() override;
    void AnnulerenBitBtnClick() override;
    void DebiteurZoekBitBtnClick();
    void DebiteurEditExit();

protected:
    using Rij = rix::invoicing::OrderOpslag::Rij;

    TOnderhoudOrdersBasis(rix::dialogs::OrderInvoerInstelling instelling, QWidget* parent);

    // ---- the window, built in this order (the creation order is the Tab order)
    // The header's rows beside the number, the debtor and the order date.
    struct KopRijen {
        bool debiteurZoekKnop = true; // "..." beside the debtor
        bool leverdatum = true;
        bool condities = true; // the delivery conditions
        // a search window taking the focus is no leaving of the debtor
        bool zoekenVerlaatDebiteurNiet = false;
    };
    // KopPanel with the number, the debtor with "...", the order and delivery date and the
    // delivery conditions (as rijen says); the window adds its rows to what it returns.
    QFormLayout* bouwKop(const QString& naam, const KopRijen& rijen);
    QFormLayout* bouwKop(const QString& naam);
    // "Order status: " and the address panel, or without shipping address the debtor's address
    // alone; the window adds its panels beside it.
    QHBoxLayout* bouwKopAf(QFormLayout* velden, bool verzendAdres = true);
    // The line window with these columns of the description, the third and the discount, the
    // scroll buttons, the totals and the button row, and the header's steps wired.
    struct RegelKolommen {
        QString omschrijving; // caption of the description
        QString derde;        // caption of the third column (the article's "Fabrikant")
        int derdeBreedte;
        QString korting; // caption of the discount
        int kortingBreedte;
        bool kortingAlleenLezen;
        QString artikelKolom; // the article search's third column
    };
    void bouwRegels(const RegelKolommen& kolommen);
    // The same with columns of the window's own (its line steps its own too).
    void bouwRegels(const std::function<void(rix::ui::OrderRegelVenster*)>& kolommen);

    // ---- the window's store and what differs
    virtual rix::invoicing::OrderOpslag& ord() = 0;
    virtual const rix::invoicing::OrderOpslag& ord() const = 0;
    virtual void nieuweOrder(double btwHoog, double btwLaag) = 0;
    // Fills the line from its article with this quantity (the typed one or none).
    virtual void vulRegel(int regel, const QVariant& aantal) = 0;
    virtual void vulEmballage(int regel) = 0;
    virtual void regelVerlaten(int regel) = 0;
    // The debtor typed in the header: its data into the order.
    virtual rix::invoicing::OrderOpslag::Uitslag zetDebiteur(int debnr)
    {
        return ord().ZetDebiteur(debnr);
    }
    // The total the window shows.
    virtual rix::sys::Money orderTotaal() const { return ord().BerekenOrderTotaal(); }
    // Where "&Wijzigen" puts the focus (the first line's article number).
    virtual void naarEersteVeld();
    // After an article number is typed (a warning of the window's own).
    virtual void artikelGetypt(int artikel) { (void)artikel; }
    // Which debtors "..." offers.
    virtual rix::db::Filter debiteurFilter() const = 0;
    // Whether the shown order may be changed or deleted.
    virtual bool magWijzigen() const = 0;
    // The status and the rows of the window's own; a passer-by hides the address panel.
    virtual void toonKopEigen(const Rij& kop);
    virtual bool passant() const { return false; }
    // Before the save (what is typed outside the steps), then the save itself (throws with every
    // edit kept), then what it leads to.
    virtual void voorOpslaan() {}
    virtual void opslaan() = 0;
    virtual void naOpslaan() = 0;

    // A lock another workstation holds or a refused change is said here instead of by the
    // exception handler.
    bool vangSlot_ = false;
    // Step 7 selects what the fill put in the quantity or the price.
    bool selecteerNaVullen_ = false;

    void toon();
    void toonKop();
    void naarStaat();
    void zetKopVelden();
    void berekenOrderTotaal();

    // The packing slip of a saved order: a pick-up's by its own group.
    void pakbonAfdrukken(qint64 order, const QDate& datum, bool afhalen);
    // The invoice run of a cash sale (the standard's or a client's parameters): final, dated
    // and up to today, the period of the order date, the first sales journal, group
    // "Faktuurcontant".
    template <class Run> static void zetContanteRun(Run& p, const QDate& orderdatum)
    {
        const QDate vandaag = Vandaag();
        p.modus = rix::invoicing::FactuurRunModus::Definitief;
        p.factuurDatum = vandaag;
        p.ordersTm = vandaag;
        p.periode = (orderdatum.isValid() ? orderdatum : vandaag).month();
        p.boekjaar = vandaag.year();
        p.dagboek = VerkoopDagboek();
        p.rapportGroep = QStringLiteral("Faktuurcontant");
        // The run takes the order only when it is delivered by today.
        p.nietsTeFactureren = ContantNietGefactureerd();
    }
    // "De order is niet gefactureerd: ..." of a cash order delivered after today.
    static QString ContantNietGefactureerd();
    static QDate Vandaag();
    static int VerkoopDagboek();

    bool geldigeDebiteur_ = false;

    void toonNummer(qint64 nummer) override;
    const QVariantMap& kopGegevens() const override { return ord().Kop(); }
    const QMap<int, QVariantMap>& regelGegevens() const override { return ord().Regels(); }
    bool bewerken() const override;

private:
    void opslagAnnuleren() override;
    void debiteurZoeken() override { DebiteurZoekBitBtnClick(); }
    void regelEnter(int regel, const QString& veld) override;
    void regelExit(int regel, const QString& veld) override;
    void regelTekst(int regel, const QString& veld, const QString& tekst) override;
    void regelToets(int regel, const QString& veld, int& key, Qt::KeyboardModifiers shift) override;
    QString celTekst(int regel, const QString& veld) const override;
    bool kolomAan(int regel, const QString& veld) const override;
    void verzendAdressenLezen();
    void artikelZoeken(int regel, bool assortiment);
    void debiteurGeldig(bool geldig);

    QString artikelKolom_;
    bool zoekenVerlaatDebiteurNiet_ = false;
    QList<rix::invoicing::OrderOpslag::Rij> adressen_;
    int adres_ = 0;
    QChar laatsteToets_; // last character typed in an article number
    int vorigeRegel_ = 0;
    QString vorigVeld_;
};
