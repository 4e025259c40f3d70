#pragma once
// "Invoeren van orders" of the bulk-goods supplier (variant "6"): a debtor's receipt lines,
// edited in memory (LurvaneOrderOpslag) and written by "&Opslaan" with their amounts in one
// transaction; the lines are typed in the twelve-row line window.
#include "clients/stock/ondordlu_regels.h"
#include "platform/ui/form.h"

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace rix::ui
{
class DateEdit;
class OrderRegelVenster;
} // namespace rix::ui

class TOnderhoudOrdersFormLurvane : public rix::ui::Form
{
    Q_OBJECT
public:
    explicit TOnderhoudOrdersFormLurvane(QWidget* parent = nullptr);
    ~TOnderhoudOrdersFormLurvane() override;

    QLineEdit* NummerEdit;
    QLineEdit* DebiteurEdit;
    rix::ui::DateEdit* OrderdatumEdit;
    QLabel* StatusLabel;
    QLabel* DebiteurLabel;
    QWidget* KopPanel;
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
    QPushButton* WijzigenBitBtn;
    QPushButton* VerwijderenBitBtn;
    QPushButton* OpslaanBitBtn;
    QPushButton* AnnulerenBitBtn;
    QPushButton* AfsluitenBitBtn;
    QPushButton* EersteOrderBtn;
    QPushButton* VorigeOrderBtn;
    QPushButton* VolgendeOrderBtn;
    QPushButton* LaatsteOrderBtn;

    rix::clients::stock::LurvaneOrderOpslag& Opslag() { return *opslag_; }

    void NieuwBitBtnClick();
    void WijzigenBitBtnClick();
    void VerwijderenBitBtnClick();
    void OpslaanBitBtnClick();
    void AnnulerenBitBtnClick();
    void ZoekenBitBtnClick();
    void DebiteurEditExit();
    // "Zoeken debiteur" (F2 or a double click in the debtor number).
    void DebiteurZoeken();
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    bool FormCloseQuery() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void toon();
    void naarStaat();
    void toonOrder(qint64 nummer);
    void naarOrder(const char* richting);
    bool bewerken() const;
    void berekenOrderTotaal();
    void regelEnter(int regel, const QString& veld);
    void regelExit(int regel, const QString& veld);
    void regelTekst(int regel, const QString& veld, const QString& tekst);
    void regelTeken(int regel, const QString& veld, QChar& ch);
    void regelToets(int regel, const QString& veld, int& key, Qt::KeyboardModifiers shift);
    QString celTekst(int regel, const QString& veld) const;
    bool kolomAan(int regel, const QString& veld) const;

    std::unique_ptr<rix::clients::stock::LurvaneOrderOpslag> opslag_;
    bool geldigeDebiteur_ = false;
};

extern TOnderhoudOrdersFormLurvane* OnderhoudOrdersFormLurvane;
