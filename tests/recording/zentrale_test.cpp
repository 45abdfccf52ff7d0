// The central store's pure parts: reading the server's address as libpq users write it, telling faults
// apart, and the line the window shows.
#include "recording/zentraleadresse.h"
#include "recording/zentraleserver.h"
#include "recording/zentralezustand.h"

#include <gtest/gtest.h>

namespace {

using namespace recording;
using Lage = ZentraleZustand::Lage;

TEST(ZentraleAdresse, ReadsConnectionStringsAndUris) {
    struct Fall {
        QString text;
        QString host, port, dbname, user, password, schluessel;
        QString weiterSchluessel = {}, weiterWert = {};
    };
    const Fall faelle[] = {
        {QStringLiteral("host=db1 port=5433 dbname=waage user=station password='ge heim\\'s'"), "db1", "5433", "waage",
         "station", "ge heim's", "db1:5433/waage"},
        {QStringLiteral("  host = db1   dbname=waage sslmode=require "), "db1", "", "waage", "", "", "db1:5432/waage",
         "sslmode", "require"},
        {QStringLiteral("postgresql://station:p%40ss%3Aw@db1:5433/waage?sslmode=require&connect_timeout=3"), "db1",
         "5433", "waage", "station", "p@ss:w", "db1:5433/waage", "connect_timeout", "3"},
        {QStringLiteral("postgres://db1/waage"), "db1", "", "waage", "", "", "db1:5432/waage"},
        {QStringLiteral("postgresql://[::1]:6000/w"), "::1", "6000", "w", "", "", "::1:6000/w"},
        {QStringLiteral("postgresql://a:1,b:2/w"), "a,b", "1,2", "w", "", "", "a,b:1,2/w"},
        {QStringLiteral("user=station"), "", "", "", "station", "", "localhost:5432/station"},
        // As libpq: the last of a key given twice counts.
        {QStringLiteral("host=a host=b dbname=w"), "b", "", "w", "", "", "b:5432/w"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text.toStdString());
        QString fehler;
        const auto a = ZentraleAdresse::lesen(f.text, &fehler);
        ASSERT_TRUE(a.has_value()) << fehler.toStdString();
        EXPECT_EQ(a->wert(QStringLiteral("host")), f.host);
        EXPECT_EQ(a->wert(QStringLiteral("port")), f.port);
        EXPECT_EQ(a->wert(QStringLiteral("dbname")), f.dbname);
        EXPECT_EQ(a->wert(QStringLiteral("user")), f.user);
        EXPECT_EQ(a->wert(QStringLiteral("password")), f.password);
        EXPECT_EQ(a->serverSchluessel(), f.schluessel);
        if (!f.weiterSchluessel.isEmpty()) {
            EXPECT_EQ(a->wert(f.weiterSchluessel), f.weiterWert);
        }
        EXPECT_FALSE(a->anzeige().contains(QStringLiteral("heim")));
    }
}

TEST(ZentraleAdresse, RefusesBrokenTextsWithoutRepeatingThePassword) {
    for (const QString& text :
         {QString(), QStringLiteral("   "), QStringLiteral("host"), QStringLiteral("host=db1 password='Geheim1"),
          QStringLiteral("postgresql://h/d?sslmode")}) {
        QString fehler;
        EXPECT_FALSE(ZentraleAdresse::lesen(text, &fehler).has_value()) << text.toStdString();
        EXPECT_FALSE(fehler.isEmpty());
        EXPECT_FALSE(fehler.contains(QStringLiteral("Geheim1"))) << fehler.toStdString();
    }
    const auto a = ZentraleAdresse::lesen(QStringLiteral("host=db1 password=Geheim1"), nullptr);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->ohnePasswort(QStringLiteral("Anmeldung mit Geheim1 abgelehnt")),
              QStringLiteral("Anmeldung mit ******** abgelehnt"));
}

TEST(ZentraleServer, TellsTheKindOfFault) {
    struct Fall {
        const char* state;
        const char* text;
        bool beimVerbinden;
        Lage lage;
    };
    const Fall faelle[] = {
        {"57014", "canceling statement due to statement timeout", false, Lage::ZuLangsam},
        {"28P01", "password authentication failed", true, Lage::AnmeldungAbgelehnt},
        {"", "FATAL:  password authentication failed for user \"gramura\"", true, Lage::AnmeldungAbgelehnt},
        {"", "FATAL:  Passwort-Authentifizierung für Benutzer »gramura« fehlgeschlagen", true,
         Lage::AnmeldungAbgelehnt},
        {"", "fe_sendauth: no password supplied", true, Lage::AnmeldungAbgelehnt},
        {"", "FATAL:  database \"waage\" does not exist", true, Lage::AnmeldungAbgelehnt},
        {"", "could not connect to server: Connection refused", true, Lage::NichtErreichbar},
        {"", "could not translate host name \"db9\" to address", true, Lage::NichtErreichbar},
        {"", "invalid connection option \"hots\"", true, Lage::FalschEingerichtet},
        {"", "server closed the connection unexpectedly", false, Lage::NichtErreichbar},
        {"08006", "", false, Lage::NichtErreichbar},
        {"57P01", "terminating connection due to administrator command", false, Lage::NichtErreichbar},
        {"25006", "cannot execute INSERT in a read-only transaction", false, Lage::SchreibenAbgelehnt},
        {"53100", "could not extend file: No space left on device", false, Lage::SchreibenAbgelehnt},
        {"42501", "permission denied for table gewichte", false, Lage::SchreibenAbgelehnt},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(ZentraleServer::einordnen(QString::fromLatin1(f.state), QString::fromUtf8(f.text), f.beimVerbinden),
                  f.lage)
            << f.text;
}

TEST(ZentraleZustand, OneLineForTheWindow) {
    const QDateTime jetzt(QDate(2026, 12, 7), QTime(11, 5));
    struct Fall {
        Lage lage;
        QDateTime seit;
        qint64 wartend;
        QString zeile;
    };
    const Fall faelle[] = {
        {Lage::InOrdnung, {}, 12, QString()},
        {Lage::NichtErreichbar, QDateTime(QDate(2026, 12, 7), QTime(10, 42)), 37,
         QStringLiteral("Zentrale nicht erreichbar seit 10:42 – 37 Gewichte warten")},
        {Lage::AnmeldungAbgelehnt, QDateTime(QDate(2026, 12, 7), QTime(9, 0)), 1,
         QStringLiteral("Zentrale lehnt die Anmeldung ab seit 09:00 – 1 Gewicht wartet")},
        {Lage::SchreibenAbgelehnt, QDateTime(QDate(2026, 12, 5), QTime(23, 59)), 172800,
         QStringLiteral("Zentrale nimmt keine Gewichte an seit 05.12. 23:59 – 172800 Gewichte warten")},
        {Lage::ZuLangsam, QDateTime(QDate(2026, 12, 7), QTime(11, 4)), 0,
         QStringLiteral("Zentrale antwortet zu langsam seit 11:04 – 0 Gewichte warten")},
        {Lage::FalschEingerichtet, {}, -1, QStringLiteral("Zentrale falsch eingerichtet")},
    };
    for (const Fall& f : faelle) {
        ZentraleZustand z;
        z.lage = f.lage;
        z.seit = f.seit;
        z.wartend = f.wartend;
        EXPECT_EQ(z.zeile(jetzt), f.zeile);
    }
}

} // namespace
