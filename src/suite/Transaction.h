// Suite transactions. Every write of the module runs its body through one Transaction: it begins
// the transaction, hands the body a fresh Attempt, commits only what the body finished and counts
// the commit only when the server confirms it on the connection; everything else is rolled back,
// also when the body throws. When the database asks for the work again (a deadlock, a lock wait
// that timed out, a commit a cluster refused), the whole body runs again from its first statement,
// a few times, before the caller hears of it. Nothing here shows anything: the caller turns the
// outcome into its message once the transaction has ended.
#pragma once

#include "store/Db.h"
#include "suite/HostTypes.h"

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace suite {

// Who works on which tables: the connection, the employee the operation log names, the table list.
struct Site {
    HostInt conn;
    std::string employee, tables;
};

// How a transaction ended.
enum class Outcome {
    stored,   // committed, and the server confirmed it
    conflict, // what the body was to change was changed or removed by another user: nothing stored
    failed,   // a statement failed, or the database went on refusing: rolled back, nothing stored
    unknown,  // the connection went during or after the COMMIT: stored or not, only a new look tells
    locked,   // another user's transaction held the rows longer than two short waits: nothing stored
};

// How one run of a body ended.
enum class Step {
    done,     // everything written: commit
    conflict, // the guarded change found its row changed or gone: roll back
    failed,   // a statement failed: roll back
};

// One run of a body inside the open transaction: the statements on the site's connection, and what
// to write to the operation log once the run has been rolled back (the log shares the connection,
// so a report written inside the transaction would be undone with it). A run that is repeated gets
// a new Attempt: nothing of an earlier run is kept.
class Attempt {
  public:
    explicit Attempt(const Site& site) : site_(site) {}

    const Site& site() const { return site_; }
    store::Connection connection() const;

    // The statement with its values bound on the connection; nothing when a value cannot be held.
    std::optional<std::string> statement(std::string_view templ, std::initializer_list<store::Value>) const;
    // A write through the suite's statement service; true on success. A write that left warnings
    // (a value cut or replaced under a lenient sql_mode) counts as failed, whatever the host's mode,
    // unless the warnings are expected (an INSERT IGNORE's duplicate).
    enum class Warnings { fail, expected };
    bool execute(const std::string& sql, Warnings = Warnings::fail) const;
    long long affectedRows() const;
    // The rows of a query through the suite's query service; an empty set when it gave none.
    store::ResultSet query(const std::string& sql) const;
    // The named field of the query's first row; empty when there is none.
    std::string value(const std::string& sql, const std::string& field) const;

    // Reports a statement to the operation log now, inside the transaction ("00001", "00003").
    void log(const char* operation, std::string_view table, std::string_view sql) const;
    // A write that failed: reported with the operation code of its kind ("00002" an insert, "00004"
    // an update) after the rollback, also when the run is made again. Returns Step::failed for the
    // body to return.
    Step failed(const char* operation, std::string_view table, std::string_view sql);
    // The same for a statement that did not fail but whose report must outlive the rollback.
    void logAfterRollback(const char* operation, std::string_view table, std::string_view sql);

  private:
    friend class Transaction;
    struct Report {
        const char* operation;
        std::string table, sql;
    };
    // A deadlock, or a write of another cluster node that won over this one, undoes the whole
    // transaction at whichever statement meets it, the operation log's report included, whose
    // service answers nothing. What the body sent after it would run outside any transaction and
    // stand at once: the attempt sends nothing more, and the run fails to be made again.
    bool undone() const { return undoneBy_ != 0; }
    void noteUndone() const;

    const Site& site_;
    std::vector<Report> afterRollback_;
    std::optional<Report> failedWrite_;
    mutable unsigned undoneBy_ = 0;
};

// The transaction of one operation. run() may be called once; the destructor rolls back a
// transaction still open (a body that threw).
class Transaction {
  public:
    explicit Transaction(Site site) : site_(std::move(site)) {}
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    Outcome run(const std::function<Step(Attempt&)>& body);

    // A body that also finds something: `found` starts from Found{} in every run, so that what the
    // caller reads afterwards is what the last run found.
    template <class Found>
    Outcome run(Found& found, const std::function<Step(Attempt&, std::type_identity_t<Found>&)>& body) {
        return run([&](Attempt& attempt) {
            found = Found{};
            return body(attempt, found);
        });
    }

  private:
    enum class Commit { confirmed, refused, unknown };
    void begin();
    Commit commit();
    void rollback();

    Site site_;
    bool open_ = false;
};

// True once after a transaction of the user action being handled ended locked: the message the
// caller then shows for its failure says instead that another user is changing the same task.
bool takeLockedInThisAction();

} // namespace suite
