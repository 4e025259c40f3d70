#pragma once
// A company in use: every running program marks the company it has open, and a company is
// deleted only while nobody marks it. A mark dies with its holder, also when that program
// crashes, so a stale mark never blocks. On the SQLite files of one workstation a mark is a
// lock on a file in the company folder; a server backend gives the same through its own
// advisory locks behind this interface.
#include <QString>
#include <memory>

namespace rix::data
{

// A held mark or claim; letting go of it releases it.
class CompanyMark
{
public:
    virtual ~CompanyMark() = default;
};

class CompanyUse
{
public:
    virtual ~CompanyUse() = default;
    // Marks the company as open in this program; null while it is being deleted or its
    // folder cannot take the mark.
    virtual std::unique_ptr<CompanyMark> markOpen(int nummer) = 0;
    // Claims the company for work that removes or replaces it (deletion, restore, a copy onto
    // it, a table update); null while any program, this one included, has it marked. Nobody
    // can mark it while the claim is held.
    virtual std::unique_ptr<CompanyMark> claimExclusive(int nummer) = 0;
    std::unique_ptr<CompanyMark> claimForDeletion(int nummer) { return claimExclusive(nummer); }
};

// Marks as locks on the file rix.lock in {dataFolder}/{nummer}: shared for an open company,
// exclusive for a deletion. The locks belong to the open file, so two marks of one program
// meet each other as two programs' marks do.
class FileCompanyUse : public CompanyUse
{
public:
    explicit FileCompanyUse(QString dataFolder);
    std::unique_ptr<CompanyMark> markOpen(int nummer) override;
    std::unique_ptr<CompanyMark> claimExclusive(int nummer) override;
    QString lockFile(int nummer) const;

private:
    QString data_;
};

// Marks on a server: session advisory locks on the register's database (shared for an open
// company, exclusive for a deletion), so every workstation on the server sees them and a
// workstation that crashes or loses the server lets go of its marks.
class ServerCompanyUse : public CompanyUse
{
public:
    explicit ServerCompanyUse(QString dataFolder);
    std::unique_ptr<CompanyMark> markOpen(int nummer) override;
    std::unique_ptr<CompanyMark> claimExclusive(int nummer) override;

private:
    QString data_;
};

// The marks of the installation whose data folder is dataFolder.
std::unique_ptr<CompanyUse> makeCompanyUse(const QString& dataFolder);

// An exclusive claim taken by this program on a company it may have selected: the selected
// company is closed first when it is the one claimed (this program's own mark would refuse the
// claim), and selected again when the claim is let go, also when it was refused.
class ExclusiveClaim
{
public:
    ExclusiveClaim(CompanyUse& use, int nummer);
    ~ExclusiveClaim();
    ExclusiveClaim(const ExclusiveClaim&) = delete;
    ExclusiveClaim& operator=(const ExclusiveClaim&) = delete;

    bool held() const { return claim_ != nullptr; }
    int nummer() const { return nummer_; }
    // Lets go of the claim and selects the closed company again (under the register's name
    // when it has one); false with the reason when it could not be selected, and then no
    // company is selected.
    bool release(QString* error = nullptr);

private:
    int nummer_;
    std::unique_ptr<CompanyMark> claim_;
    bool reselect_ = false;
    QString naam_;
};

} // namespace rix::data
