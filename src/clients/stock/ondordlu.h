#pragma once
// "Invoeren van orders" of the bulk-goods supplier (variant "6"): a debtor's receipt lines,
// edited in memory (LurvaneOrderOpslag) and written by "&Opslaan" with their amounts in one
// transaction; the lines are typed in the twelve-row line window.
#include "clients/stock/ondordlu_regels.h"
#include "dialogs/orderinvoer.h"

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace rix::ui
{
class DateEdit;
} // namespace rix::ui

class TOnderhoudOrdersFormLurvane : public TOrderInvoerForm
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

    rix::clients::stock::LurvaneOrderOpslag& Opslag() { return *opslag_; }

    void NieuwBitBtnClick() override;
    void WijzigenBitBtnClick() override;
    void VerwijderenBitBtnClick() override;
    void OpslaanBitBtnClick() override;
    void AnnulerenBitBtnClick() override;
    void ZoekenBitBtnClick() override;
    void DebiteurEditExit();
    // "Zoeken debiteur" (F2 or a double click in the debtor number).
    void DebiteurZoeken();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void toon();
    void naarStaat();
    void toonNummer(qint64 nummer) override;
    const QVariantMap& kopGegevens() const override { return opslag_->Kop(); }
    const QMap<int, QVariantMap>& regelGegevens() const override { return opslag_->Regels(); }
    bool bewerken() const override;
    void opslagAnnuleren() override;
    void debiteurZoeken() override { DebiteurZoeken(); }
    void berekenOrderTotaal();
    void regelEnter(int regel, const QString& veld) override;
    void regelExit(int regel, const QString& veld) override;
    void regelTekst(int regel, const QString& veld, const QString& tekst) override;
    void regelTeken(int regel, const QString& veld, QChar& ch) override;
    void regelToets(int regel, const QString& veld, int& key, Qt::KeyboardModifiers shift) override;
    QString celTekst(int regel, const QString& veld) const override;
    bool kolomAan(int regel, const QString& veld) const override;

    std::unique_ptr<rix::clients::stock::LurvaneOrderOpslag> opslag_;
    bool geldigeDebiteur_ = false;
};

extern TOnderhoudOrdersFormLurvane* OnderhoudOrdersFormLurvane;
