// libFuzzer entry for the import of a settings file. The import runs against settings in a throw-away home;
// whatever it applied must come out of an export that the import itself then takes without a single
// rejection, and a file that is not a settings document must change nothing.

#include "fuzzsupport.h"

#include "src/core/settingsexchange.h"

namespace {

// The settings of a new profile, exported once: every input starts from them, so that an input found to fail
// fails again on its own.
const QByteArray &freshSettings()
{
    static const QByteArray document = SettingsExchange::exportDocument();
    return document;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::quietLogs();
    FuzzSupport::isolateHome();
    FuzzSupport::ensureApplication();
    freshSettings();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Settings files are slow to write: the fresh settings are put back only after an input that changed them.
    static bool changed = false;
    if (changed) {
        const SettingsExchange::ImportReport reset = SettingsExchange::importDocument(freshSettings());
        FUZZ_CHECK(reset.isDocument && reset.rejected.isEmpty());
        FUZZ_CHECK(SettingsExchange::exportDocument() == freshSettings());
        changed = false;
    }
    const SettingsExchange::ImportReport report = SettingsExchange::importDocument(FuzzSupport::view(data, size));
    report.text();
    if (!report.isDocument) {
        FUZZ_CHECK(!report.documentError.isEmpty());
        FUZZ_CHECK(report.applied.isEmpty() && report.rejected.isEmpty());
        FUZZ_CHECK(SettingsExchange::exportDocument() == freshSettings());
        return 0;
    }
    FUZZ_CHECK(report.applied.size() + report.rejected.size() <= SettingsExchange::maxEntries);
    for (const SettingsExchange::Rejected &r : report.rejected)
        FUZZ_CHECK(!r.entry.isEmpty() && !r.reason.isEmpty());
    const QByteArray exported = SettingsExchange::exportDocument();
    if (report.applied.isEmpty()) {
        FUZZ_CHECK(exported == freshSettings());
        return 0;
    }
    changed = true;
    // Whatever was applied comes out of the export in a form the import takes whole.
    const SettingsExchange::ImportReport again = SettingsExchange::importDocument(exported);
    FUZZ_CHECK(again.isDocument);
    FUZZ_CHECK(again.rejected.isEmpty());
    FUZZ_CHECK(SettingsExchange::exportDocument() == exported);
    return 0;
}
