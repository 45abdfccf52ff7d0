// "Zentrale" without a server: what the fields make of the stored connection text and what OK stores where.
// The password goes into the password file alone, never into the settings.
#include "fakes/memorysettingsstore.h"
#include "shell/frmzentrale.h"
#include "zentrale/zentraleadresse.h"
#include "zentrale/zentralezustand.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QString kSection = QStringLiteral("Zentrale");

class FrmZentraleTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ordner.isValid());
        qputenv("PGPASSFILE", pgpass().toLocal8Bit());
        // libpq's defaults for the file's fields, not the test machine's.
        for (const char* variable : {"PGPORT", "PGUSER", "PGDATABASE"})
            qunsetenv(variable);
    }
    void TearDown() override { qunsetenv("PGPASSFILE"); }

    QString pgpass() const { return ordner.filePath(QStringLiteral("pgpass")); }
    QByteArray pgpassInhalt() const {
        QFile f(pgpass());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(keine Datei)");
    }
    std::unique_ptr<shell::FrmZentrale> oeffnen(MemorySettingsStore& in) {
        return std::make_unique<shell::FrmZentrale>(in, ordner.filePath(QStringLiteral("zel.mdb")));
    }
    std::unique_ptr<shell::FrmZentrale> oeffnen() { return oeffnen(store); }

    QTemporaryDir ordner;
    MemorySettingsStore store;
};

struct Eingabe {
    const char* name;
    QString host, port, datenbank, benutzer, passwort, station, tls, ca;
    // What the password file holds afterwards.
    QByteArray pgpass;
};

TEST_F(FrmZentraleTest, WhatIsTypedComesBackFromTheSettingsAndThePasswordOnlyFromItsFile) {
    const Eingabe faelle[] = {
        {"plain", "db1.example", "6432", "waagen", "station", "geheim", "Waage Halle 2", "verify-full",
         "/etc/gramura/ca.crt", "db1.example:6432:waagen:station:geheim\n"},
        {"values libpq reads only quoted, a password with the file's separators", "db1", "", "waagen halle", "o'brien",
         "ge:he\\im wort", "Halle", "require", "C:\\Zertifikate\\ca root.crt",
         "db1:5432:waagen halle:o'brien:ge\\:he\\\\im wort\n"},
        {"no password, libpq's own TLS default", "10.0.0.5", "5432", "zentrale", "gramura", "", "", "prefer", "",
         "(keine Datei)"},
    };
    for (const Eingabe& e : faelle) {
        QFile::remove(pgpass());
        MemorySettingsStore einstellungen;
        {
            auto dialog = oeffnen(einstellungen);
            dialog->txtserver()->setText(e.host);
            dialog->txtport()->setText(e.port);
            dialog->txtdatenbank()->setText(e.datenbank);
            dialog->txtbenutzer()->setText(e.benutzer);
            dialog->txtpasswort()->setText(e.passwort);
            dialog->txtstation()->setText(e.station);
            dialog->tlsWaehlen(e.tls);
            dialog->txtca()->setText(e.ca);
            EXPECT_EQ(dialog->txtpasswort()->echoMode(), QLineEdit::Password);
            dialog->cmdok()->click();
            ASSERT_EQ(dialog->result(), QDialog::Accepted)
                << e.name << ": " << dialog->lblpruefung()->text().toStdString();
        }
        const QString text = einstellungen.read(kSection, QStringLiteral("Server"), QString());
        QString fehler;
        const auto adresse = zentrale::ZentraleAdresse::lesen(text, &fehler);
        ASSERT_TRUE(adresse) << e.name << ": " << fehler.toStdString();
        EXPECT_EQ(adresse->wert("host"), e.host) << e.name;
        EXPECT_EQ(adresse->wert("port"), e.port) << e.name;
        EXPECT_EQ(adresse->wert("dbname"), e.datenbank) << e.name;
        EXPECT_EQ(adresse->wert("user"), e.benutzer) << e.name;
        EXPECT_EQ(adresse->wert("sslmode"), e.tls == "prefer" ? QString() : e.tls) << e.name;
        EXPECT_EQ(adresse->wert("sslrootcert"), e.ca) << e.name;
        EXPECT_EQ(adresse->wert("password"), QString()) << e.name;
        EXPECT_EQ(einstellungen.read(kSection, QStringLiteral("Station"), QStringLiteral("?")), e.station) << e.name;
        if (!e.passwort.isEmpty()) {
            for (const QString& wert : einstellungen.values())
                EXPECT_FALSE(wert.contains(e.passwort)) << e.name;
        }
        EXPECT_EQ(pgpassInhalt(), e.pgpass) << e.name;

        // Opened again: the same fields, the password field empty.
        auto wieder = oeffnen(einstellungen);
        EXPECT_EQ(wieder->txtserver()->text(), e.host) << e.name;
        EXPECT_EQ(wieder->txtport()->text(), e.port) << e.name;
        EXPECT_EQ(wieder->txtdatenbank()->text(), e.datenbank) << e.name;
        EXPECT_EQ(wieder->txtbenutzer()->text(), e.benutzer) << e.name;
        EXPECT_EQ(wieder->txtpasswort()->text(), QString()) << e.name;
        EXPECT_EQ(wieder->txtstation()->text(), e.station) << e.name;
        EXPECT_EQ(wieder->cbotls()->currentData().toString(), e.tls) << e.name;
        EXPECT_EQ(wieder->txtca()->text(), e.ca) << e.name;
    }
}

// A text written by hand: its password moves to the file, the parameters without a field stay.
TEST_F(FrmZentraleTest, AStoredPasswordMovesToThePasswordFileAndTheOtherParametersStay) {
    store.put(kSection, QStringLiteral("Server"),
              QStringLiteral("postgresql://station:Alt%3Agut@db1:5433/waagen?sslmode=verify-ca&connect_timeout=5&"
                             "application_name=Halle%202"));
    auto dialog = oeffnen();
    EXPECT_EQ(dialog->txtserver()->text(), QStringLiteral("db1"));
    EXPECT_EQ(dialog->txtport()->text(), QStringLiteral("5433"));
    EXPECT_EQ(dialog->txtdatenbank()->text(), QStringLiteral("waagen"));
    EXPECT_EQ(dialog->txtbenutzer()->text(), QStringLiteral("station"));
    EXPECT_EQ(dialog->cbotls()->currentData().toString(), QStringLiteral("verify-ca"));
    EXPECT_EQ(dialog->txtpasswort()->text(), QString());
    dialog->cmdok()->click();
    ASSERT_EQ(dialog->result(), QDialog::Accepted) << dialog->lblpruefung()->text().toStdString();
    const QString text = store.read(kSection, QStringLiteral("Server"), QString());
    EXPECT_FALSE(text.contains(QStringLiteral("Alt")));
    const auto adresse = zentrale::ZentraleAdresse::lesen(text, nullptr);
    ASSERT_TRUE(adresse);
    EXPECT_EQ(adresse->wert("connect_timeout"), QStringLiteral("5"));
    EXPECT_EQ(adresse->wert("application_name"), QStringLiteral("Halle 2"));
    EXPECT_EQ(adresse->wert("password"), QString());
    EXPECT_EQ(pgpassInhalt(), "db1:5433:waagen:station:Alt\\:gut\n");
}

TEST_F(FrmZentraleTest, AnUnreadableTextLeavesTheFieldsEmptyAndIsNotRepeated) {
    store.put(kSection, QStringLiteral("Server"), QStringLiteral("host=db1 user=station password=Zebra9 Quark7"));
    auto dialog = oeffnen();
    for (const QLineEdit* f : {dialog->txtserver(), dialog->txtport(), dialog->txtdatenbank(), dialog->txtbenutzer(),
                               dialog->txtpasswort(), dialog->txtca()})
        EXPECT_EQ(f->text(), QString()) << f->objectName().toStdString();
    const QString zeile = dialog->lblpruefung()->text();
    EXPECT_TRUE(zeile.contains(QStringLiteral("nicht lesbar"))) << zeile.toStdString();
    for (const char* teil : {"Zebra9", "Quark7", "db1", "station"})
        EXPECT_FALSE(zeile.contains(QLatin1String(teil))) << teil;
}

TEST_F(FrmZentraleTest, CancelStoresNothing) {
    auto dialog = oeffnen();
    dialog->txtserver()->setText(QStringLiteral("db1"));
    dialog->txtbenutzer()->setText(QStringLiteral("station"));
    dialog->txtpasswort()->setText(QStringLiteral("geheim"));
    dialog->findChild<QPushButton*>(QStringLiteral("cmdabbrechen"))->click();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(store.writes, QStringList());
    EXPECT_FALSE(QFile::exists(pgpass()));
}

// A server that takes the connection and never answers holds the check; the dialog goes before it ends.
TEST_F(FrmZentraleTest, ClosedWhileTheCheckRunsItsResultIsDropped) {
    QTcpServer stumm;
    ASSERT_TRUE(stumm.listen(QHostAddress::LocalHost));
    auto dialog = oeffnen();
    dialog->txtserver()->setText(QStringLiteral("127.0.0.1"));
    dialog->txtport()->setText(QString::number(stumm.serverPort()));
    dialog->txtdatenbank()->setText(QStringLiteral("zentrale"));
    dialog->txtbenutzer()->setText(QStringLiteral("gramura"));
    dialog->tlsWaehlen(QStringLiteral("disable"));
    dialog->cmdpruefen()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return stumm.hasPendingConnections(); }, 10000));
    QTcpSocket* verbindung = stumm.nextPendingConnection();
    QPointer<QThread> pruefung = dialog->pruefung();
    ASSERT_FALSE(pruefung.isNull());
    EXPECT_FALSE(dialog->cmdpruefen()->isEnabled());
    EXPECT_TRUE(dialog->lblpruefung()->text().contains(QStringLiteral("geprüft")));
    dialog.reset();
    // Closing did not wait for the check, nor end it.
    ASSERT_FALSE(pruefung.isNull());
    EXPECT_TRUE(pruefung->isRunning());
    // The server hangs up: the check ends, and its result finds no dialog.
    verbindung->abort();
    EXPECT_TRUE(QTest::qWaitFor([&] { return pruefung.isNull(); }, 15000));
}

// A server name that leads nowhere is one fault, whatever the name says, and its line, however long, wraps and
// stands whole between the fields and the buttons.
TEST_F(FrmZentraleTest, ANameThatLeadsNowhereIsOneFaultWithItsLineWholeAboveTheButtons) {
    const QString unerreichbar = zentrale::ZentraleZustand::lageText(zentrale::ZentraleZustand::Lage::NichtErreichbar);
    auto dialog = oeffnen();
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    const auto* knoepfe = dialog->cmdok()->parentWidget();
    for (const QString& name :
         {QStringLiteral("waage.invalid"), QStringLiteral("ungültige-passwort-authentication.invalid"),
          QStringLiteral("ganz und gar kein Server den es irgendwo gibt mit einem Namen aus vielen Wörtern die "
                         "zusammen länger sind als jede Zeile des Dialogs")}) {
        SCOPED_TRACE(name.toStdString());
        dialog->txtserver()->setText(name);
        dialog->txtdatenbank()->setText(QStringLiteral("waagen"));
        dialog->txtbenutzer()->setText(QStringLiteral("station"));
        dialog->tlsWaehlen(QStringLiteral("disable"));
        dialog->cmdpruefen()->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->pruefung() == nullptr; }, 30000));
        QApplication::processEvents();
        const QLabel* zeile = dialog->lblpruefung();
        EXPECT_TRUE(zeile->text().startsWith(unerreichbar + QStringLiteral(": "))) << zeile->text().toStdString();
        EXPECT_TRUE(zeile->wordWrap());
        // Whole: as high as its text needs at its width, as wide as it is, inside the dialog, above the buttons.
        EXPECT_GE(zeile->height(), zeile->heightForWidth(zeile->width()));
        EXPECT_GE(zeile->width(), zeile->minimumSizeHint().width());
        EXPECT_TRUE(dialog->rect().contains(zeile->geometry()))
            << zeile->geometry().bottom() << " " << dialog->height();
        EXPECT_LT(zeile->geometry().bottom(), knoepfe->geometry().top());
        EXPECT_TRUE(dialog->rect().contains(knoepfe->geometry()));
    }
}

} // namespace
