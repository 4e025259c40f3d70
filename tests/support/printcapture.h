#pragma once
// For tests of reports (link rix_report): every print goes here instead of to a printer,
// with the document and the printer, bin and copies it was sent to.
//
//   rix::test::PrintCapture prints;                   // installed until it goes out of scope
//   prints.failWith(rix::report::PrintResult::NoPrinter);   // optional: the next print fails
//   ... the screen prints ...
//   ASSERT_EQ(prints.jobs().size(), 1);
//   prints.jobs()[0].document.pages[0].texts(), .printer, .bin, .copies, .result
//   prints.jobs()[0].paper[0].pageSize().size(QPageSize::Millimeter)   // what the printer gets
#include "platform/report/render.h"

#include <QList>
#include <QQueue>

namespace rix::test
{

class PrintCapture : public rix::report::PrintSink
{
public:
    struct Job {
        rix::report::PageDocument document;
        QString printer;
        int bin = 0;
        int copies = 1;
        QString title;
        rix::report::PrintResult result = rix::report::PrintResult::Printed;
        // Per page, the paper the platform hands to the printer.
        QList<QPageLayout> paper;
    };

    PrintCapture() { previous_ = rix::report::setPrintSink(this); }
    ~PrintCapture() override { rix::report::setPrintSink(previous_); }
    PrintCapture(const PrintCapture&) = delete;
    PrintCapture& operator=(const PrintCapture&) = delete;

    // The next print ends with this result instead of Printed.
    PrintCapture& failWith(rix::report::PrintResult result)
    {
        results_.enqueue(result);
        return *this;
    }

    // Every print asked for, in order, also the ones that failed.
    const QList<Job>& jobs() const { return jobs_; }
    // The prints that went out.
    QList<Job> printed() const
    {
        QList<Job> list;
        for (const Job& job : jobs_)
            if (job.result == rix::report::PrintResult::Printed)
                list << job;
        return list;
    }

    rix::report::PrintResult print(const rix::report::PageDocument& doc,
                                   const rix::report::PrintOptions& options) override
    {
        const auto result =
            results_.isEmpty() ? rix::report::PrintResult::Printed : results_.dequeue();
        QList<QPageLayout> paper;
        for (size_t i = 0; i < doc.pages.size(); ++i)
            paper << rix::report::pageLayoutFor(doc.pages.pageSize(i));
        jobs_ << Job{doc,  options.printerName, options.bin, options.copies, options.title, result,
                     paper};
        return result;
    }

private:
    rix::report::PrintSink* previous_ = nullptr;
    QQueue<rix::report::PrintResult> results_;
    QList<Job> jobs_;
};

} // namespace rix::test
