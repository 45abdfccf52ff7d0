// The program itself, started with a central server it cannot use: what it prints says so, and holds no
// piece of the password, however the administrator got the connection text wrong. No server is needed:
// port 1 on the loopback refuses every connection at once. The built-in simulator records a weight each
// second, so the sender has something to send.
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Lauf {
    QString ausgabe;
    bool gemeldet = false; // a line about the central server came before the time was up
};

// Starts the program with its own home and data folder, waits for its first line about the central server
// and ends it.
Lauf starten(const QStringList& argumente, const QByteArray& zentrale = {}) {
    QTemporaryDir heim;
    const QString daten = QDir(heim.path()).filePath(QStringLiteral("daten"));
    QDir().mkpath(daten);
    QFile::copy(QStringLiteral(GRAMURA_GEBAUTE_VORLAGE), QDir(daten).filePath(QStringLiteral("zel.neu")));
    const QString konfig = heim.path() + QStringLiteral("/.config");
    QDir().mkpath(konfig + QStringLiteral("/Gramura"));
    QFile conf(konfig + QStringLiteral("/Gramura/Gramura.conf"));
    if (conf.open(QIODevice::WriteOnly))
        conf.write(QByteArrayLiteral("[frm_Settings]\nchk10s=0\nchk1s=1\ntxt1s=0\n\n") + zentrale);
    conf.close();

    QProcess programm;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("HOME"), heim.path());
    umgebung.insert(QStringLiteral("XDG_CONFIG_HOME"), konfig);
    umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    umgebung.remove(QStringLiteral("PGPASSWORD"));
    programm.setProcessEnvironment(umgebung);
    programm.setProcessChannelMode(QProcess::MergedChannels);
    programm.start(QStringLiteral(GRAMURA_PROGRAMM),
                   QStringList{QStringLiteral("--demo"), QStringLiteral("--data-dir"), daten} + argumente);
    Lauf lauf;
    if (!programm.waitForStarted())
        return lauf;
    const QDeadlineTimer frist(20000);
    while (!lauf.gemeldet && !frist.hasExpired() && programm.state() == QProcess::Running) {
        programm.waitForReadyRead(200);
        lauf.ausgabe += QString::fromLocal8Bit(programm.readAll());
        lauf.gemeldet = lauf.ausgabe.contains(QStringLiteral("Gramura: Zentrale"));
    }
    programm.kill();
    programm.waitForFinished();
    lauf.ausgabe += QString::fromLocal8Bit(programm.readAll());
    return lauf;
}

std::string passwortTeil(const QString& text, const QString& passwort) {
    for (qsizetype i = 0; i + 3 <= passwort.size(); ++i)
        if (text.contains(passwort.mid(i, 3)))
            return passwort.mid(i, 3).toStdString();
    return {};
}

TEST(ZentraleAusgabe, NoPieceOfThePasswordOnStderrWhateverTheSyntax) {
    struct Fall {
        QString zentrale;
        QString passwort;
    };
    // Passwords of letters that no message of the program or of Qt holds three of in a row.
    const Fall faelle[] = {
        {QStringLiteral("postgresql://gramura:Kq/Zv8@127.0.0.1:1/zentrale"), QStringLiteral("Kq/Zv8")},
        {QStringLiteral("postgresql://gramura:Kq?Zv8@127.0.0.1:1/zentrale"), QStringLiteral("Kq?Zv8")},
        {QStringLiteral("postgresql://gramura:Kq@Zv8@127.0.0.1:1/zentrale"), QStringLiteral("Kq@Zv8")},
        {QStringLiteral("postgresql://127.0.0.1:1/zentrale?user=gramura&password=Kq&Zv8"), QStringLiteral("Kq&Zv8")},
        {QStringLiteral("host=127.0.0.1 port=1 dbname=zentrale user=gramura password=Kq Zv8"),
         QStringLiteral("Kq Zv8")},
        {QStringLiteral("host=127.0.0.1 port=1 dbname=zentrale user=gramura password=Kq Zv8=x"),
         QStringLiteral("Kq Zv8=x")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zentrale.toStdString());
        const Lauf lauf = starten({QStringLiteral("--zentrale"), f.zentrale});
        EXPECT_TRUE(lauf.gemeldet) << lauf.ausgabe.toStdString();
        EXPECT_EQ(passwortTeil(lauf.ausgabe, f.passwort), "") << lauf.ausgabe.toStdString();
    }
}

TEST(ZentraleAusgabe, AStationNameWithANulFromTheSettingsFileIsRefusedAtStartUp) {
    // As an administrator would write it by hand; the settings file reads "\0" as the character NUL.
    const Lauf lauf = starten({}, QByteArrayLiteral("[Zentrale]\nServer=host=127.0.0.1 port=1 dbname=zentrale\n"
                                                    "Station=Waage\\0B\n"));
    ASSERT_TRUE(lauf.gemeldet) << lauf.ausgabe.toStdString();
    EXPECT_TRUE(lauf.ausgabe.contains(QStringLiteral("Steuerzeichen U+0000"))) << lauf.ausgabe.toStdString();
    // The sender, which names the server in each of its lines, never ran.
    EXPECT_FALSE(lauf.ausgabe.contains(QStringLiteral("Zentrale zentrale auf"))) << lauf.ausgabe.toStdString();
}

} // namespace
