#pragma once
// The program's own refusals: each carries a one-letter code as its message, and the
// application's exception handler owns the texts behind the codes. Header-only, so the
// data module and the entry screens raise them without linking the shell.
#include <QString>
#include <stdexcept>

class EMyErrorBase : public std::runtime_error
{
public:
    explicit EMyErrorBase(const QString& code) : std::runtime_error(code.toStdString()), code_(code)
    {
    }
    const QString& code() const { return code_; }

private:
    QString code_;
};

// Receipt linking of purchase entry: "C", "N", "P", "R", "V".
class EMyError : public EMyErrorBase
{
public:
    using EMyErrorBase::EMyErrorBase;
};

// Receipt linking of sales entry: "C", "N", "P", "R", "V".
class EMyErrorVerkoop : public EMyErrorBase
{
public:
    using EMyErrorBase::EMyErrorBase;
};

// Cost-centre checks of sales and purchase lines: "G", "N".
class EMyErrorSecond : public EMyErrorBase
{
public:
    using EMyErrorBase::EMyErrorBase;
};

// Invoice checks of memorial and statement lines: "C", "D".
class EMyIsAfgeboekt : public EMyErrorBase
{
public:
    using EMyErrorBase::EMyErrorBase;
};

// Bank entry; the handler has no texts for it, so it is reported as any other error.
class EMyErrorBankBoek : public EMyErrorBase
{
public:
    using EMyErrorBase::EMyErrorBase;
};

// Cost-centre check of statement lines: "K".
class EMyErrorInboekenAlgemeen : public EMyErrorBase
{
public:
    using EMyErrorBase::EMyErrorBase;
};

// A refusal of the entry rules whose message is its own text ("Een boeking kan niet meer
// dan 1000 regels bevatten!").
class EMyMelding : public EMyErrorBase
{
public:
    using EMyErrorBase::EMyErrorBase;
};
