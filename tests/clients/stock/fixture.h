/*
 * Prepares a test company for the stock tests: it registers the needed tables, selects the variant
 * after the base setup, and offers shortcuts to show a form and read a value.
 */
#pragma once
// The test company with the invoicing tables and the wholesaler's order module (variant "9").
#include "clients/stock/stock.h"
#include "invoicing/invoicing.h"
#include "masterdata/masterdata.h"
#include "support/proefbedrijf.h"

#include <QApplication>

class OrmvaleTest : public ProefbedrijfTest
{
protected:
    void registreerTabellen() override
    {
        rix::masterdata::registerTables();
        rix::invoicing::registerTables();
        rix::clients::stock::registerTables();
    }
    void SetUp() override
    {
        ProefbedrijfTest::SetUp();
        // A skip in the base SetUp does not end this function by itself.
        if (IsSkipped())
            return;
        VariantKode = QStringLiteral("9");
    }
    template <class F> F* open()
    {
        auto* f = new F;
        f->show();
        QApplication::setActiveWindow(f);
        return f;
    }
    QVariant waarde(const QString& sql, const QVariantList& binds = {})
    {
        return db().SelectValue(sql, binds);
    }
};
