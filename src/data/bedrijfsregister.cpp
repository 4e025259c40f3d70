/*
 * Keeps a company's register row and its folder on disk in step, with the company number as the
 * link between them. Creation starts from a row already posted and takes it back when the folder
 * cannot be made. Deletion first claims the company, then removes the folder and last the row.
 */
#include "data/bedrijfsregister.h"

#include "platform/db/table.h"

namespace rix::data
{

QString bedrijfsteksten::VerwijderenMislukt(int nummer)
{
    return QStringLiteral("Er is geprobeerd de data van het te verwijderen bedrijf van de "
                          "harde-schijf te wissen. "
                          "Dit is niet (volledig) gelukt. In de toekomst zullen nieuw aan te maken "
                          "bedrijven met "
                          "nummer ") +
           QString::number(nummer) + QStringLiteral(" niet geaccepteerd worden") +
           QStringLiteral("\rHet bedrijf blijft daarom in de Bedrijfskonstanten staan.");
}

// use_ takes its path from folders_ because the parameter is already moved from; folders_ must
// therefore stay declared before use_. The table is held by reference and has to outlive this
// object.
CompanyRegister::CompanyRegister(rix::db::Table& registerTable, QString dataFolder)
    : table_(registerTable), folders_(std::move(dataFolder)),
      use_(makeCompanyUse(folders_.dataFolder()))
{
}

bool CompanyRegister::InUse(int nummer)
{
    // The claim is a temporary that ends with this statement, so the answer holds only for this
    // moment; DeleteCompany makes its own claim.
    return !use_->claimForDeletion(nummer);
}

void CompanyRegister::removeRow(int nummer)
{
    if (table_.Locate(QStringLiteral("Nummer"), nummer))
        table_.Delete();
}

CompanyRegister::CreateOutcome CompanyRegister::CreateCompany(int nummer,
                                                              const std::function<void(int)>& start,
                                                              const std::function<void()>& step,
                                                              QString* error)
{
    if (start)
        start(int(folders_.templateFiles().size()));
    switch (folders_.createCompany(nummer, step, error)) {
    case CompanyFolders::CreateResult::Created:
        return CreateOutcome::Created;
    case CompanyFolders::CreateResult::FolderInUse:
        removeRow(nummer);
        return CreateOutcome::FolderInUse;
    case CompanyFolders::CreateResult::CopyFailed:
        break;
    }
    removeRow(nummer);
    return CreateOutcome::CopyFailed;
}

CompanyRegister::DeleteOutcome CompanyRegister::DeleteCompany(int nummer)
{
    // Held while the files go, so no program opens the company half-way.
    const auto claim = use_->claimForDeletion(nummer);
    if (!claim)
        return DeleteOutcome::InUse;
    // On failure the row stays, so the register keeps naming a company whose data may still be
    // there.
    if (!(RemoveFolder ? RemoveFolder(nummer) : folders_.removeCompany(nummer)))
        return DeleteOutcome::DataNotRemoved;
    removeRow(nummer);
    return DeleteOutcome::Deleted;
}

} // namespace rix::data
