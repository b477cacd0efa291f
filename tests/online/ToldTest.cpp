/*
 * Runs the real game as a child process in three languages and checks the first notice it gives
 * the player, along with the output before it. The troubles are a damaged account file, a server
 * that cannot be used, and a data folder that cannot be written or created. A Told does its whole
 * run in the constructor, and the tests then compare its two strings with the texts expected for
 * that language. Each run gets a data folder under Paths::Data(), so the game meets only what the
 * test put there.
 */
#include "engine/platform/Files.h"
#include "online/BackendFixture.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <sys/stat.h>

using namespace Engine;
using namespace OnlineTests;
using testing::HasSubstr;
using testing::StartsWith;

namespace {

namespace fs = std::filesystem;

// The lists of expected texts below are indexed in this order, and index 2 is taken to be German.
// Another language needs an entry in each of those lists.
const std::vector<std::string> kLanguages{"en_GB", "en_US", "de_DE"};

/// What the real game, in the language of `locale`, tells the player first on screen, and what it wrote to its
/// standard error until then. It runs until it tells something, or ends after frames enough for anything to be told.
struct Told {
    Told(const std::string& locale, const fs::path& data, std::vector<std::string> options,
         bool isBoundByModes = false) {
        options.insert(options.begin(), {KVB::Dravik::Harness::Program("dravik"), "--data-dir", data.string(),
                                         "--headless", "--frames", "200000"});
        KVB::Dravik::Harness::ChildProcess game(options, {"LC_ALL=" + locale, "SSL_CERT_FILE"}, isBoundByModes);
        // The loop also ends when the game closes its output without a notice. Then `told` stays
        // empty and the comparisons with it fail, rather than the test hanging.
        while (const std::optional<std::string> line = game.ReadLine()) {
            if (line->starts_with("Warning: [Notices] ")) {
                // The first "] " is the one that closes the prefix, at 17, so the notice begins at
                // 19, even if its own text holds another "] ".
                told = line->substr(line->find("] ") + 2);
                break;
            }
            errors += *line + "\n";
        }
    }

    std::string told, errors;
};

// A folder that is already there is no error and keeps its files, so a name may be asked for
// twice.
fs::path FolderOf(const std::string& name) {
    const fs::path folder = Paths::Data() / name;
    fs::create_directories(folder);
    return folder;
}

/// A loopback port that nothing listens on.
int ClosedPort() {
    const Descriptor socket(::socket(AF_INET, SOCK_STREAM, 0));
    // Port 0 lets the system choose a free port, which getsockname then writes into `address`. As
    // listen is never called, a connection to that port is refused. The fields are in network byte
    // order, hence htonl and ntohs.
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    bind(socket.Number(), reinterpret_cast<sockaddr*>(&address), size);
    getsockname(socket.Number(), reinterpret_cast<sockaddr*>(&address), &size);
    return ntohs(address.sin_port);
}

TEST(Told, ADamagedAccountFileWhichCopyKeepsItAndWhatBringsItBackWithEveryEarlierCopyKept) {
    const std::vector<std::string> said{"is kept as identity.json.damaged", "is kept as identity.json.damaged",
                                        "liegt als identity.json.damaged"};
    const std::vector<std::string> back{"while the game is closed brings the old account back",
                                        "while the game is closed brings the old account back",
                                        "bringt sie das alte Konto zurück"};
    for (std::size_t language = 0; language < kLanguages.size(); ++language) {
        SCOPED_TRACE(kLanguages[language]);
        const fs::path data = FolderOf(kLanguages[language]);
        std::vector<std::string> damages;
        // Both rounds use the same folder. The second finds the plain name taken by the first
        // copy, and has to move on to ".2".
        for (const std::string copy : {"identity.json.damaged", "identity.json.damaged.2"}) {
            damages.push_back("damage " + copy);
            ReplaceFile(data / "identity.json", damages.back());
            const Told run(kLanguages[language], data, {});
            // Cuts the expected text before the file name and puts this round's name in. "is kept
            // as identity.json.damaged" is cut at 11, which leaves "is kept as ", and the second
            // round then looks for "is kept as identity.json.damaged.2 in", the folder and a full
            // stop.
            EXPECT_THAT(run.told, HasSubstr(said[language].substr(0, said[language].find("identity")) + copy + " in " +
                                            data.string() + "."));
            EXPECT_THAT(run.told, HasSubstr(back[language]));
            EXPECT_THAT(run.errors, HasSubstr("set aside as " + copy + ";"));
        }
        // Read only after both runs, with a different text in each file, so a second run that
        // overwrote or swapped the first copy would show.
        EXPECT_EQ(ReadWholeFile(data / "identity.json.damaged"), damages[0]);
        EXPECT_EQ(ReadWholeFile(data / "identity.json.damaged.2"), damages[1]);
    }
}

TEST(Told, AServerOutOfReachWithTheReasonAndLogsItsAddressAndCause) {
    // Trust is not called on it, so the server runs and takes connections, but the game does not
    // know its certificate.
    const Certificate certificate;
    const KVB::Dravik::Harness::ServerProcess server(Paths::Data() / "server.db", certificate.ServerOptions());
    const std::string closed = fmt::format("127.0.0.1:{}", ClosedPort());
    // The first case fails at the connection and the second at the certificate, so each has a
    // reason of its own. `why` holds one text for each language, while `cause` is a single text,
    // as the log is in English whatever the locale.
    const struct {
        std::string backend, server;
        std::vector<std::string> why;
        const char* cause;
    } cases[] = {
        {"http://" + closed,
         closed,
         {"nothing there takes the connection", "nothing there accepts the connection",
          "Dort nimmt niemand die Verbindung an"},
         "Failed to connect"},
        {server.Address(),
         server.HostAndPort(),
         {"its certificate is not one that this computer trusts",
          "its certificate is not one that this computer trusts", "Seinem Zertifikat traut dieser Rechner nicht"},
         "certificate"},
    };
    for (const auto& [backend, address, why, cause] : cases) {
        for (std::size_t language = 0; language < kLanguages.size(); ++language) {
            SCOPED_TRACE(kLanguages[language] + " " + backend);
            const Told run(kLanguages[language], FolderOf(kLanguages[language] + std::to_string(address.size())),
                           {"--backend", backend});
            const std::string server = language == 2 ? "Der Server " : "The server ";
            EXPECT_THAT(run.told, StartsWith(server + address));
            EXPECT_THAT(run.told, HasSubstr(": " + why[language] + ". "));
            EXPECT_THAT(run.errors, HasSubstr("[Backend] The server " + address + " cannot be reached: "));
            EXPECT_THAT(run.errors, HasSubstr(cause));
        }
    }
}

TEST(Told, SavesThatCannotBeWrittenWithTheFolderAndWhyAndADataFolderThatCannotBeCreated) {
    const std::vector<std::string> said{"cannot be saved: the game may not write in",
                                        "cannot be saved: the game is not allowed to write in",
                                        "können nicht gespeichert werden: Das Spiel darf nicht in"};
    // These end in a space, unlike those of `said`, since the folder is appended to them directly.
    const std::vector<std::string> offline{"leaderboards are off: the game cannot keep its records in ",
                                           "leaderboards are off: the game cannot keep its records in ",
                                           "Bestenlisten sind aus: Das Spiel kann seine Daten nicht in "};
    for (std::size_t language = 0; language < kLanguages.size(); ++language) {
        SCOPED_TRACE(kLanguages[language]);
        const fs::path data = FolderOf(kLanguages[language] + " read-only");
        // Mode 0500 lets the owner list and enter the folder but create nothing in it. Modes do
        // not hold back root, hence the `true` for isBoundByModes in both runs.
        chmod(data.c_str(), 0500);
        // With the backend off, the failed save is the first thing told. Told stops at the first
        // notice, so the one about the leaderboards takes a second run.
        const Told run(kLanguages[language], data, {"--backend", "off", "PureAI"}, true);
        EXPECT_THAT(run.told, HasSubstr(said[language] + " " + data.string()));
        EXPECT_THAT(run.errors, HasSubstr(data.string() + "/preferences.json: Permission denied"));
        // The backend inside the game keeps its records there too, and is told of first.
        EXPECT_THAT(Told(kLanguages[language], data, {}, true).told, HasSubstr(offline[language] + data.string()));
    }

    const fs::path inTheWay = Paths::Data() / "file";
    // A plain file where the path needs a folder: creating "dravik" beneath it fails with "Not a
    // directory", whoever runs the test.
    ReplaceFile(inTheWay, "");
    // Told keeps no exit code, so the process is started directly here, and Wait gives the code
    // along with the output.
    const auto [exitCode, output] =
        KVB::Dravik::Harness::ChildProcess(
            {KVB::Dravik::Harness::Program("dravik"), "--data-dir", inTheWay / "dravik", "--headless"})
            .Wait();
    EXPECT_EQ(exitCode, 1);
    EXPECT_THAT(output, HasSubstr("Cannot create the data folder " + (inTheWay / "dravik").string() +
                                  ": Not a directory. The game has stopped."));
}

} // namespace
