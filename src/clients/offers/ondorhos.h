#pragma once
// "Invoeren van orders" of the made-to-measure module (variant "5"): a header with debtor,
// dates, delivery address, references, reverse-charged VAT and credit restriction, and up to
// 254 lines of measured articles or text in the twelve-row line window. The order is edited in
// memory (HostrelOrderOpslag) and written by "&Opslaan" in one transaction; "A&fdrukken" hands
// the order to the print choice.
#include "clients/offers/ondorhos_regels.h"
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

class TOnderhoudOrdersHos : public rix::ui::Form
{
    Q_OBJECT
public:
    explicit TOnderhoudOrdersHos(QWidget* parent = nullptr);
    ~TOnderhoudOrdersHos() override;

    QWidget* HoofdGegevensPanel;
    QLineEdit* NummerEdit;
    rix::ui::DateEdit* OrderDatumEdit;
    QPushButton* OrderDatumBtn;
    rix::ui::DateEdit* AfleverdatumEdit;
    QPushButton* AfleverdatumBtn;
    QLineEdit* DebiteurEdit;
    QPushButton* DebiteurZoekenBtn;
    QLabel* DebiteurNaamLabel;
    QLabel* DebiteurAdresLabel;
    QLabel* DebiteurPlaatsLabel;
    QLabel* DebiteurLandLabel;
    QLabel* DebiteurTelefoonLabel;
    QLabel* DebiteurFaxLabel;
    QLineEdit* VerzendNaamEdit;
    QLineEdit* VerzendAdresEdit;
    QLineEdit* VerzendPostKodeEdit;
    QLineEdit* VerzendPlaatsEdit;
    QLineEdit* VerzendLandOmschEdit;
    QPushButton* VerzAdrVorigeBtn;
    QPushButton* VerzAdrVolgendeBtn;
    QLineEdit* AlgOmschrijvingEdit;
    QLineEdit* BestemdVoorEdit;
    QLineEdit* UwBonNrEdit;
    QLineEdit* WerkNrEdit;
    QCheckBox* BTWVerlegdCheckBox;
    QLineEdit* KredietBeperkingEdit;
    QCheckBox* KredietBeperkingCheckBox;
    QLabel* StatusLabel;
    QWidget* RegelsPanel;
    rix::ui::OrderRegelVenster* RegelVenster;
    QPushButton* EersteRegelBtn;
    QPushButton* Omhoog12Btn;
    QPushButton* Omhoog1Btn;
    QPushButton* Omlaag1Btn;
    QPushButton* Omlaag12Btn;
    QPushButton* LaatsteRegelBtn;
    QWidget* OrderStatusBar;
    QLabel* TotaalLabel;
    QLabel* StatusBalkLabel;
    QLabel* RegelnummerLabel;
    QWidget* FunctionPanel;
    QPushButton* ZoekenBitBtn;
    QPushButton* NieuwBitBtn;
    QPushButton* WijzigenBitBtn;
    QPushButton* VerwijderenBitBtn;
    QPushButton* OpslaanBitBtn;
    QPushButton* AnnulerenBitBtn;
    QPushButton* AfsluitenBitBtn;
    QPushButton* EersteOrderBtn;
    QPushButton* VorigeOrderBtn;
    QPushButton* VolgendeOrderBtn;
    QPushButton* LaatsteOrderBtn;
    QPushButton* AfdrukkenBitBtn;

    rix::clients::offers::HostrelOrderOpslag& Opslag() { return *opslag_; }

    void NieuwBitBtnClick();
    void WijzigenBitBtnClick();
    void VerwijderenBitBtnClick();
    void OpslaanBitBtnClick();
    void AnnulerenBitBtnClick();
    void ZoekenBitBtnClick();
    void AfdrukkenBitBtnClick();
    void DebiteurEditExit();
    void DebiteurZoeken();
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    bool FormCloseQuery() override;

    // The line window's columns: the offer form shows the same lines.
    static void ZetRegelKolommen(rix::ui::OrderRegelVenster* venster);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void toon();
    void naarStaat();
    void toonOrder(qint64 nummer);
    void naarOrder(const char* richting);
    bool bewerken() const;
    void berekenOrderTotalen();
    void verzendAdres(int stap);
    void kopVeld(QLineEdit* edit, const char* veld);
    void regelEnter(int regel, const QString& veld);
    void regelExit(int regel, const QString& veld);
    void regelTekst(int regel, const QString& veld, const QString& tekst);
    void regelToets(int regel, const QString& veld, int& key, Qt::KeyboardModifiers shift);
    void regelTeken(int regel, const QString& veld, QChar& ch);
    QString celTekst(int regel, const QString& veld) const;
    bool kolomAan(int regel, const QString& veld) const;
    int rijVan(int regel) const;
    double bedrijfsTarief(const char* veld) const;

    std::unique_ptr<rix::clients::offers::HostrelOrderOpslag> opslag_;
    bool geldigeDebiteur_ = false;
    bool tekstLetter_ = false;
    int verzendAdres_ = 0;
    int vorigeRegel_ = 0;
    QString vorigVeld_;
};

extern TOnderhoudOrdersHos* OnderhoudOrdersHos;
