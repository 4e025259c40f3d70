#pragma once
// "Invoeren van offertes" of the made-to-measure module (variant "5"): an offer's header and
// lines edited in memory (OfferteOpslag) and written by "&Opslaan" in one unit of work, then
// printed on request; "Naar &Order" turns the shown offer into an order. The lines are typed in
// the twelve-row line window.
#include "clients/offers/ondofhos_regels.h"
#include "platform/ui/form.h"

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace rix::ui
{
class DateEdit;
class OrderRegelVenster;
} // namespace rix::ui

class TOnderhoudOfferteHos : public rix::ui::Form
{
    Q_OBJECT
public:
    explicit TOnderhoudOfferteHos(QWidget* parent = nullptr);
    ~TOnderhoudOfferteHos() override;

    QWidget* HoofdGegevensPanel;
    QLineEdit* DebiteurNummer;
    rix::ui::DateEdit* OrderDatum;
    rix::ui::DateEdit* Afleverdatum;
    QLabel* DebiteurBlok;
    QLabel* DebiteurFaxnummer;
    QLabel* StatusLabel;
    QWidget* VerzendPanel;
    QLineEdit* VerzendNaam;
    QLineEdit* VerzendAdres;
    QLineEdit* VerzendPostKode;
    QLineEdit* VerzendPlaats;
    QLineEdit* VerzendLandOmsch;
    QPushButton* VerzendEersteBtn;
    QPushButton* VerzendVorigeBtn;
    QPushButton* VerzendVolgendeBtn;
    QPushButton* VerzendLaatsteBtn;
    QWidget* TweedePanel;
    QLineEdit* BestemdVoor;
    QLineEdit* UwBonNr;
    QLineEdit* WerkNr;
    QLineEdit* AlgOmschrijving;
    QCheckBox* DBCheckBoxBTWVerlegd;
    rix::ui::OrderRegelVenster* RegelVenster;
    QPushButton* EersteRegelBtn;
    QPushButton* Omhoog12Btn;
    QPushButton* Omhoog1Btn;
    QPushButton* Omlaag1Btn;
    QPushButton* Omlaag12Btn;
    QPushButton* LaatsteRegelBtn;
    QLabel* TotaalLabel;
    QLabel* RegelnummerLabel;
    QPushButton* ZoekenBitBtn;
    QPushButton* NieuwBitBtn;
    QPushButton* WijzigenBitbtn;
    QPushButton* VerwijderenBitBtn;
    QPushButton* OpslaanBitBtn;
    QPushButton* AnnulerenBitBtn;
    QPushButton* AfsluitenBitBtn;
    QPushButton* EersteOfferteBtn;
    QPushButton* VorigeOfferteBtn;
    QPushButton* VolgendeOfferteBtn;
    QPushButton* LaatsteOfferteBtn;
    QPushButton* NaarOrderBitBtn;

    rix::clients::offers::OfferteOpslag& Opslag() { return *opslag_; }

    void NieuwBitBtnClick();
    void WijzigenBitbtnClick();
    void VerwijderenBitBtnClick();
    void OpslaanBitBtnClick();
    void AnnulerenBitBtnClick();
    void ZoekenBitBtnClick();
    void NaarOrderBitBtnClick();
    void DBCheckBoxBTWVerlegdClick();
    void DebiteurNummerExit();
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    bool FormCloseQuery() override;

private:
    void toon();
    void naarStaat();
    void toonOfferte(qint64 nummer);
    void naarOfferte(const char* richting);
    bool bewerken() const;
    void berekenTotalen();
    void kopNaarOpslag();
    void zoekDebiteur();
    void verzendAdres(const char* richting);
    void afdrukken(qint64 nummer);
    void regelEnter(int regel, const QString& veld);
    void regelExit(int regel, const QString& veld);
    void regelTekst(int regel, const QString& veld, const QString& tekst);
    void regelToets(int regel, const QString& veld, int& key, Qt::KeyboardModifiers shift);
    void regelLetter(int regel, const QString& veld, QChar& ch);
    QString celTekst(int regel, const QString& veld) const;
    bool kolomAan(int regel, const QString& veld) const;
    int rijVan(int regel) const;

    std::unique_ptr<rix::clients::offers::OfferteOpslag> opslag_;
    bool geldigeDebiteur_ = false;
    int verzendIndex_ = 0;
    int laatsteArtikelRegel_ = 0; // the line whose article number was left last
};

extern TOnderhoudOfferteHos* OnderhoudOfferteHos;
