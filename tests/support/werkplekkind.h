#pragma once
// The other workstation's side of a two-workstation test (see tweedewerkplek.h): skipped
// unless this program was started as it; then the tables are registered, the first
// workstation's company is opened in `db` and prints are captured (link rix_report).
//
//   class OrdersKind : public rix::test::WerkplekKind
//   {
//   protected:
//       OrdersKind() : WerkplekKind("RIX_ORDERS_KIND", [] { rix::data::registerTables(); }) {}
//   };
//   TEST_F(OrdersKind, Factureert) { ... db ... TweedeWerkplek::Resultaat(...); }
#include "platform/db/database.h"
#include "support/printcapture.h"
#include "support/testresponder.h"
#include "support/tweedewerkplek.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <utility>

namespace rix::test
{

class WerkplekKind : public ::testing::Test
{
protected:
    // `registreer` makes the company's tables known, as the first workstation's fixture does.
    WerkplekKind(const char* variabele, void (*registreer)())
        : variabele_(variabele), registreer_(registreer)
    {
    }
    void SetUp() override
    {
        if (!TweedeWerkplek::Ik(variabele_))
            GTEST_SKIP();
        registreer_();
        db.SetPath(TweedeWerkplek::Map(variabele_));
        db.Open();
    }

    rix::db::Database db{QStringLiteral("RIX")};
    PrintCapture prints;

private:
    const char* variabele_;
    void (*registreer_)();
};

// A run that answers "&Ja" to every question: what `run()` gives; the errors it showed are
// added to `fouten`.
template <class Run> auto metJa(QStringList& fouten, Run&& run)
{
    rix::ui::TestResponder responder;
    responder.answerAlways(rix::ui::Button::Yes);
    auto uit = std::forward<Run>(run)();
    for (const rix::ui::MessageRecord& m : responder.messages())
        if (m.type == rix::ui::MsgType::Error)
            fouten << m.text;
    return uit;
}

} // namespace rix::test
