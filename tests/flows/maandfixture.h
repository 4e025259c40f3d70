#pragma once
// A small firm's month, walked as a user walks it: the company and its master data, the
// invoices of two debtors made by the variant's run, the direct debit of the one who pays so,
// the import into the books, a bank statement that settles the other invoice, and the
// overviews at the end. No printer is installed: every print that must go out before
// something is stored goes to a PDF file the user names.
#include "clients/layouts/layouts.h"
#include "clients/offers/offers.h"
#include "clients/stock/stock.h"
#include "data/algemeentabelset.h"
#include "data/globals.h"
#include "data/hoofddm.h"
#include "dialogs/inpchkbs.h"
#include "dialogs/screenregistry.h"
#include "dialogs/selectieframe_regels.h"
#include "entry/entry.h"
#include "followup/afdsaldideb_regels.h"
#include "followup/followup.h"
#include "invoicing/afdfact_regels.h"
#include "invoicing/invoicing.h"
#include "masterdata/masterdata.h"
#include "platform/sys/money.h"
#include "processing/processing.h"
#include "reports/afdbtw_regels.h"
#include "reports/afdsaldi_regels.h"
#include "reports/reports.h"
#include "support/printcapture.h"
#include "support/proefbedrijf.h"

#include <QFile>
#include <QList>
#include <functional>

namespace flows
{

using rix::ui::Button;

// Answers the messages of one step in whatever order they come: each scripted answer goes to
// the first message that contains its text. Whatever is left unscripted fails the test.
class StapResponder : public rix::ui::TestResponder
{
public:
    StapResponder& verwacht(const QString& tekst, Button knop = Button::OK)
    {
        verwacht_ << Verwachting{tekst, knop};
        return *this;
    }
    ~StapResponder() override
    {
        for (const auto& v : verwacht_)
            ADD_FAILURE() << "Message never shown: " << v.tekst.toStdString();
    }
    Button message(const rix::ui::MessageRecord& m) override
    {
        for (qsizetype i = 0; i < verwacht_.size(); ++i) {
            if (m.text.contains(verwacht_[i].tekst)) {
                const Button knop = verwacht_.takeAt(i).knop;
                gezien << m.text;
                return knop;
            }
        }
        return TestResponder::message(m);
    }
    QStringList gezien;

private:
    struct Verwachting {
        QString tekst;
        Button knop;
    };
    QList<Verwachting> verwacht_;
};

// Whose run invoices the orders: the standard run (with what a variant registered on it), or
// the run of a client's own order module.
enum class Run { Standaard, Hostrel, Lurvane, Ormvale };

// What a variant sells and how its run is started.
struct Variant {
    const char* naam; // the test's name
    const char* kode; // fac.ini Kode
    Run run = Run::Standaard;
    bool calvora = false;
    // Typed invoices (no delivery date) rather than orders delivered on a date.
    bool getypt = false;
    // The hand-worked outcome: per debtor (direct debit first) the invoice total, then the
    // trial balance ("account debit credit"), the VAT overview ("account period amount") and
    // the debtors' balance list ("debtor open amount").
    const char* totaalIncasso;
    const char* totaalBank;
    QStringList proefbalans;
    QStringList btw;
    QStringList saldilijst;
    // The balance sheet per consolidation code ("code balance"), then "resultaat" and the
    // profit of the month.
    QStringList aktivaPassiva;
};

inline void PrintTo(const Variant& v, std::ostream* os)
{
    *os << v.naam;
}

class MaandTest : public ProefbedrijfTest, public ::testing::WithParamInterface<Variant>
{
protected:
    static constexpr int Incassant = 1200; // pays by direct debit
    static constexpr int Overmaker = 1250; // pays by bank transfer
    static constexpr int Verkoopboek = 7;
    static constexpr int Bankboek = 30;

    void registreerTabellen() override
    {
        rix::masterdata::registerTables();
        rix::invoicing::registerTables();
        rix::entry::registerTables();
        rix::processing::registerTables();
        rix::followup::registerTables();
        rix::reports::registerTables();
        rix::clients::layouts::registerTables();
        rix::clients::stock::registerTables();
        rix::clients::offers::registerTables();
    }

    void SetUp() override;
    void TearDown() override;

    // ---- the steps of the month
    void bedrijfInrichten();
    void verdichtingen();
    void stamgegevens();
    void debiteurInVenster(int nummer, const QString& naam, const QString& adres,
                           const QString& plaats, bool incasso);
    void facturenInvoeren();
    QList<qint64> factuurRun();
    void incasso(qint64 factuur);
    void importeren();
    void bankafschrift(qint64 factuur);

    // ---- what the user reads at the end
    QStringList proefbalans();
    QStringList btwOverzicht();
    QStringList saldilijst();
    QStringList aktivaPassiva();

    // The next print finds no printer; the user saves it as this PDF file, and is told so.
    void naarPdf(StapResponder& r, const QString& naam);
    // Every PDF file the month wrote exists and is one; nothing went to paper.
    void pdfsGeschreven();

    static QString bedrag(rix::sys::Money m) { return m.toString(2); }
    QString tekstVan(const QString& sql, const QVariantList& binds = {});

    rix::dialogs::ScreenRegistry schermen;
    // Every print meets a machine without a printer, whatever printers this one has.
    rix::test::PrintCapture afdrukken;
    QStringList pdfs;
    const QDate maandEinde{2026, 6, 30};
    // Jansen's account to collect from (it passes the bank's check)
    static constexpr const char* IncassoRekening = "123456789";
};

} // namespace flows
