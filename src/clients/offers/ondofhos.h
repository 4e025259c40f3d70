#pragma once
// "Invoeren van offertes" of the made-to-measure module (variant "5"): an offer's header and
// lines edited in memory (OfferteOpslag) and written by "&Opslaan" in one unit of work, then
// printed on request; "Naar &Order" turns the shown offer into an order. The lines are typed in
// the twelve-row line window.
#include "clients/offers/ondofhos_regels.h"
#include "dialogs/orderinvoer.h"

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace rix::ui
{
class DateEdit;
} // namespace rix::ui

class TOnderhoudOfferteHos : public TOrderInvoerForm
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
    // the frame's change button and navigation under this window's names
    QPushButton*& WijzigenBitbtn;
    QPushButton*& EersteOfferteBtn;
    QPushButton*& VorigeOfferteBtn;
    QPushButton*& VolgendeOfferteBtn;
    QPushButton*& LaatsteOfferteBtn;
    QPushButton* NaarOrderBitBtn;

    rix::clients::offers::OfferteOpslag& Opslag() { return *opslag_; }

    void NieuwBitBtnClick() override;
    void WijzigenBitbtnClick() { WijzigenBitBtnClick(); }
    void WijzigenBitBtnClick() override;
    void VerwijderenBitBtnClick() override;
    void OpslaanBitBtnClick() override;
    void AnnulerenBitBtnClick() override;
    void ZoekenBitBtnClick() override;
    void NaarOrderBitBtnClick();
    void DBCheckBoxBTWVerlegdClick();
    void DebiteurNummerExit();

private:
    void toon();
    void naarStaat();
    void toonNummer(qint64 nummer) override;
    const QVariantMap& kopGegevens() const override { return opslag_->Kop(); }
    const QMap<int, QVariantMap>& regelGegevens() const override { return opslag_->Regels(); }
    bool bewerken() const override;
    void opslagAnnuleren() override;
    void debiteurZoeken() override;
    void berekenTotalen();
    void kopNaarOpslag();
    void zoekDebiteur();
    void verzendAdres(const char* richting);
    void afdrukken(qint64 nummer);
    void regelEnter(int regel, const QString& veld) override;
    void regelExit(int regel, const QString& veld) override;
    void regelTekst(int regel, const QString& veld, const QString& tekst) override;
    void regelToets(int regel, const QString& veld, int& key, Qt::KeyboardModifiers shift) override;
    void regelTeken(int regel, const QString& veld, QChar& ch) override;
    QString celTekst(int regel, const QString& veld) const override;
    bool kolomAan(int regel, const QString& veld) const override;

    std::unique_ptr<rix::clients::offers::OfferteOpslag> opslag_;
    bool geldigeDebiteur_ = false;
    int verzendIndex_ = 0;
    int laatsteArtikelRegel_ = 0; // the line whose article number was left last
};

extern TOnderhoudOfferteHos* OnderhoudOfferteHos;
