/*
 * Connects the order entry base form to one invoice in memory. The base asks for header, lines,
 * cell texts and open columns through the private overrides, and passes on key presses, typed text
 * and moves between cells; this class answers from opslag_ and sends changes to it or to invoer_.
 * Both work on the same order, so a change made through one is seen at once through the other.
 */
#pragma once
// "Invoeren van facturen": an invoice typed directly, saved as an order with Status 2 for the
// next invoice run. Edited in memory like an order (OrderOpslag) with the invoice entry's own
// line rules (FactuurInvoer).
#include "dialogs/orderinvoer.h"
#include "invoicing/ondfakt_regels.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace rix::ui
{
class DateEdit;
} // namespace rix::ui

class TOnderhoudFactuurForm : public TOrderInvoerForm
{
    Q_OBJECT
public:
    explicit TOnderhoudFactuurForm(QWidget* parent = nullptr);
    ~TOnderhoudFactuurForm() override;

    // These widgets are made in the constructor and belong to their Qt parents, so they are never
    // deleted by hand.
    QLineEdit* NummerEdit;
    rix::ui::DateEdit* OrderdatumEdit;
    QLineEdit* DebiteurEdit;
    QPushButton* DebiteurZoekBitBtn;
    QLabel* AdresLabel;
    QComboBox* ValutaComboBox;
    QComboBox* TaalComboBox;
    QCheckBox* AlleFacturenCheckBox;
    QWidget* KopPanel;

    // The order stays owned by the form, so the reference must not outlive it.
    rix::invoicing::OrderOpslag& Opslag() { return *opslag_; }

    void NieuwBitBtnClick() override;
    void WijzigenBitBtnClick() override;
    void VerwijderenBitBtnClick() override;
    void OpslaanBitBtnClick() override;
    void AnnulerenBitBtnClick() override;
    void ZoekenBitBtnClick() override;
    void DebiteurZoekBitBtnClick();
    void DebiteurEditExit();

private:
    // This and the next one return references to the live order, not copies: what the base form
    // reads changes along with the entry.
    const QVariantMap& kopGegevens() const override { return opslag_->Kop(); }
    const QMap<int, QVariantMap>& regelGegevens() const override { return opslag_->Regels(); }
    bool bewerken() const override;
    void opslagAnnuleren() override;
    void debiteurZoeken() override { DebiteurZoekBitBtnClick(); }
    void toon();
    void naarStaat();
    void kopGewisseld(bool bewerk) override;
    // unticked, only what is not yet invoiced
    QString bladerVoorwaarde() const override;
    void toonNummer(qint64 nummer) override;
    QString celTekst(int regel, const QString& veld) const override;
    bool kolomAan(int regel, const QString& veld) const override;
    void regelEnter(int regel, const QString& veld) override;
    void regelExit(int regel, const QString& veld) override;
    void regelTekst(int regel, const QString& veld, const QString& tekst) override;
    void regelToets(int regel, const QString& veld, int& key, Qt::KeyboardModifiers shift) override;
    void regelTeken(int regel, const QString& veld, QChar& ch) override;
    void berekenTotaal();
    int status() const;

    // The order of these two matters: invoer_ is built on *opslag_, so opslag_ has to be
    // constructed first and destroyed last.
    std::unique_ptr<rix::invoicing::OrderOpslag> opslag_;
    std::unique_ptr<rix::invoicing::FactuurInvoer> invoer_;
    // The last key pressed in a line, set in regelToets and read in regelTekst to tell deleting
    // from typing.
    int laatsteToets_ = 0;
};

extern TOnderhoudFactuurForm* OnderhoudFactuurForm;
