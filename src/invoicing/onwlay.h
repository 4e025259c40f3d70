#pragma once
// "Bedrijfskonstanten" of the invoice layout: the measures and the font of Rix.ini [Layout], and
// the company's direct-debit data of AanvBkn (collecting account, ordering party, description),
// which the variants without the sales-constants window edit here.
// TAanvullendBKNForm2 serves the standard invoice, TAanvullendBKNForm the layout of variant "6".
#include "platform/ui/form.h"

#include <QList>
#include <QPair>

class QLineEdit;
class QPushButton;

class TAanvullendBKNBasis : public rix::ui::Form
{
    Q_OBJECT
public:
    QLineEdit* LetterTypeEdit;
    QPushButton* LettertypeBitBtn;
    QLineEdit* RekeningNrIncEdit;
    QLineEdit* IncassoOpdrachtgeverEdit;
    QLineEdit* IncassoOmschrijvingEdit;
    QPushButton* OpslaanBitBtn;
    QPushButton* AfsluitenBitBtn;

    void LettertypeBitBtnClick();
    void OpslaanBitBtnClick();

protected:
    // The measure fields: caption, key and edit name.
    struct Maat {
        const char* caption;
        const char* sleutel;
        const char* naam;
    };
    TAanvullendBKNBasis(const QList<Maat>& maten, QWidget* parent);
    QLineEdit* Veld(const char* naam) const;

private:
    QList<QPair<QString, QLineEdit*>> velden_; // key, edit
};

class TAanvullendBKNForm2 : public TAanvullendBKNBasis
{
    Q_OBJECT
public:
    explicit TAanvullendBKNForm2(QWidget* parent = nullptr);
    QLineEdit* BovenAdresEdit;
    QLineEdit* LinksAdresEdit;
    QLineEdit* BovenKenmerkEdit;
    QLineEdit* LinksKenmerkEdit;
};

class TAanvullendBKNForm : public TAanvullendBKNBasis
{
    Q_OBJECT
public:
    explicit TAanvullendBKNForm(QWidget* parent = nullptr);
    QLineEdit* BovenEdit;
    QLineEdit* OnderEdit;
    QLineEdit* LinksVensterEdit;
    QLineEdit* LinksFactuurhoofdEdit;
};

extern TAanvullendBKNForm2* AanvullendBKNForm2;
extern TAanvullendBKNForm* AanvullendBKNForm;
