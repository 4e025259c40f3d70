#pragma once
// "Invoeren van orders" of the bulk-goods supplier (variant "6"): a debtor's receipt lines,
// edited in memory (LurvaneOrderOpslag) and written by "&Opslaan" with their amounts in one
// transaction; the lines are typed in the twelve-row line window. The standard order window
// with a header of number, debtor and order date, and line steps of its own (receipt date and
// number, unit).
#include "clients/stock/ondordlu_regels.h"
#include "invoicing/invoicing.h"

#include <memory>

class TOnderhoudOrdersFormLurvane : public TOnderhoudOrdersBasis
{
    Q_OBJECT
public:
    explicit TOnderhoudOrdersFormLurvane(QWidget* parent = nullptr);
    ~TOnderhoudOrdersFormLurvane() override;

    rix::clients::stock::LurvaneOrderOpslag& Opslag() { return *opslag_; }

    void ZoekenBitBtnClick() override;
    // "Zoeken debiteur" (F2 or a double click in the debtor number).
    void DebiteurZoeken() { DebiteurZoekBitBtnClick(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    rix::invoicing::OrderOpslag& ord() override { return opslag_->order(); }
    const rix::invoicing::OrderOpslag& ord() const override { return opslag_->order(); }
    void nieuweOrder(double btwHoog, double btwLaag) override;
    // The lines fill as the article number is typed (regelTekst).
    void vulRegel(int, const QVariant&) override {}
    void vulEmballage(int) override {}
    void regelVerlaten(int regel) override;
    rix::invoicing::OrderOpslag::Uitslag zetDebiteur(int debnr) override;
    rix::sys::Money orderTotaal() const override;
    void naarEersteVeld() override;
    rix::db::Filter debiteurFilter() const override;
    bool magWijzigen() const override;
    void toonKopEigen(const Rij& kop) override;
    void opslaan() override;
    void naOpslaan() override;

    QString celTekst(int regel, const QString& veld) const override;
    bool kolomAan(int regel, const QString& veld) const override;
    void regelEnter(int regel, const QString& veld) override;
    void regelExit(int regel, const QString& veld) override;
    void regelTekst(int regel, const QString& veld, const QString& tekst) override;
    void regelTeken(int regel, const QString& veld, QChar& ch) override;
    void regelToets(int regel, const QString& veld, int& key, Qt::KeyboardModifiers shift) override;

    std::unique_ptr<rix::clients::stock::LurvaneOrderOpslag> opslag_;
    qint64 opgeslagen_ = 0;
};

extern TOnderhoudOrdersFormLurvane* OnderhoudOrdersFormLurvane;
