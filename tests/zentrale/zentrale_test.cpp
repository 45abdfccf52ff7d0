// The central store's pure parts: reading the server's address as libpq users write it, telling faults
// apart, and the line the window shows.
#include "zentrale/zentraleadresse.h"
#include "zentrale/zentraleserver.h"
#include "zentrale/zentralezustand.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using namespace zentrale;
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

// The first piece of the password, three characters long or the whole of a shorter one, that stands in the
// text; empty when none does.
std::string passwortTeil(const QString& text, const QString& passwort) {
    const qsizetype laenge = std::min<qsizetype>(3, passwort.size());
    for (qsizetype i = 0; i + laenge <= passwort.size(); ++i)
        if (text.contains(passwort.mid(i, laenge)))
            return passwort.mid(i, laenge).toStdString();
    return {};
}

// What a driver's message would repeat of the connection it was given: every value but the secrets.
QString treiberMeldung(const ZentraleAdresse& a) {
    QString meldung = QStringLiteral("FATAL:");
    for (const auto& [k, v] : a.parameter())
        if (k != QStringLiteral("password") && k != QStringLiteral("sslpassword"))
            meldung += QStringLiteral(" ungültiger Wert „%1“ für „%2“").arg(v, k);
    return meldung;
}

TEST(ZentraleAdresse, NoPieceOfThePasswordInWhatItShowsWhateverTheSyntax) {
    struct Fall {
        QString text;
        QString passwort; // as the administrator meant it
        bool lesbar;
    };
    const Fall faelle[] = {
        // A URI's user section ends at its "@"; libpq splits at the first "/", so one in the password cannot be
        // told from the database: refused.
        {QStringLiteral("postgresql://gramura:ge/heim@127.0.0.1:55432/zentrale"), QStringLiteral("ge/heim"), false},
        {QStringLiteral("postgresql://gramura:ge/he?im@127.0.0.1/zentrale"), QStringLiteral("ge/he?im"), false},
        {QStringLiteral("postgresql://gramura:ge@heim@127.0.0.1:55432/zentrale"), QStringLiteral("ge@heim"), false},
        // "?", "#" and ":" in the user section are read as libpq reads them.
        {QStringLiteral("postgresql://gramura:ge?heim@127.0.0.1:55432/zentrale"), QStringLiteral("ge?heim"), true},
        {QStringLiteral("postgresql://gramura:ge#heim@127.0.0.1:55432/zentrale"), QStringLiteral("ge#heim"), true},
        {QStringLiteral("postgresql://gramura:ge:heim@127.0.0.1:55432/zentrale"), QStringLiteral("ge:heim"), true},
        {QStringLiteral("postgresql://gramura:ge%2Fheim%40%3F@127.0.0.1/zentrale"), QStringLiteral("ge/heim@?"), true},
        {QStringLiteral("postgresql://gramura:ge%heim@127.0.0.1/zentrale"), QStringLiteral("ge%heim"), false},
        // The host forgotten: the password would be taken for the port.
        {QStringLiteral("postgresql://gramura:geheim/zentrale"), QStringLiteral("geheim"), false},
        {QStringLiteral("postgresql://127.0.0.1/zentrale?user=gramura&password=ge&heim"), QStringLiteral("ge&heim"),
         false},
        {QStringLiteral("postgresql://127.0.0.1/zentrale?password=ge=heim"), QStringLiteral("ge=heim"), false},
        {QStringLiteral("postgresql://127.0.0.1/zentrale?password=ge%26heim"), QStringLiteral("ge&heim"), true},
        // An unquoted blank ends the value; the rest is a word of its own, never repeated.
        {QStringLiteral("host=127.0.0.1 password=ge heim"), QStringLiteral("ge heim"), false},
        {QStringLiteral("host=127.0.0.1 password=ge heim=x dbname=zentrale"), QStringLiteral("ge heim=x"), false},
        {QStringLiteral("host=127.0.0.1 password=ge heim='x"), QStringLiteral("ge heim='x"), false},
        {QStringLiteral("host=127.0.0.1 password='ge heim"), QStringLiteral("ge heim"), false},
        {QStringLiteral("host=127.0.0.1 password=ge\\ heim dbname=zentrale"), QStringLiteral("ge heim"), true},
        {QStringLiteral("host=127.0.0.1 password='ge\\'he\\\\im' dbname=zentrale"), QStringLiteral("ge'he\\im"), true},
        // A password the same as the database's name is not shown as that either.
        {QStringLiteral("user=waage password=waage host=127.0.0.1 dbname=waage"), QStringLiteral("waage"), true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text.toStdString());
        QString fehler;
        const auto a = ZentraleAdresse::lesen(f.text, &fehler);
        EXPECT_EQ(a.has_value(), f.lesbar) << fehler.toStdString();
        QStringList gezeigt;
        if (a) {
            if (f.lesbar) {
                EXPECT_EQ(a->wert(QStringLiteral("password")), f.passwort);
            }
            gezeigt << a->anzeige() << a->serverSchluessel() << a->ohnePasswort(treiberMeldung(*a));
        } else {
            EXPECT_FALSE(fehler.isEmpty());
            gezeigt << fehler;
        }
        for (const QString& text : gezeigt)
            EXPECT_EQ(passwortTeil(text, f.passwort), "") << text.toStdString();
    }
}

TEST(ZentraleAdresse, HidesThePasswordWhereverAMessageRepeatsIt) {
    struct Fall {
        QString text;
        QString meldung;
        QStringList verboten; // beside every piece of three characters of each password given
        QStringList passwoerter;
    };
    const Fall faelle[] = {
        {QStringLiteral("host=db1 password=geheim"), QStringLiteral("FATAL: heim"), {}, {QStringLiteral("geheim")}},
        {QStringLiteral("host=db1 password=geheim"),
         QStringLiteral("FATAL: Gehege gehe"),
         {},
         {QStringLiteral("geheim")}},
        {QStringLiteral("host=db1 password='ge/heim'"),
         QStringLiteral("FATAL: ge%2Fheim"),
         {QStringLiteral("%2F")},
         {QStringLiteral("ge/heim")}},
        {QStringLiteral("host=db1 password='ge/heim'"),
         QStringLiteral("FATAL: ge%2fheim"),
         {QStringLiteral("%2f")},
         {QStringLiteral("ge/heim")}},
        {QStringLiteral("postgresql://u:ge%2Fheim@db1/w"),
         QStringLiteral("FATAL: ge%2Fheim ge/heim"),
         {QStringLiteral("%2F")},
         {QStringLiteral("ge/heim")}},
        {QStringLiteral("host=db1 password='ge   heim'"),
         QStringLiteral("FATAL: ge heim"),
         {},
         {QStringLiteral("ge   heim")}},
        {QStringLiteral("host=db1 password='ge\\'heim'"),
         QStringLiteral("FATAL: password='ge\\'heim'"),
         {},
         {QStringLiteral("ge'heim"), QStringLiteral("ge\\'heim")}},
        // A key given twice counts with its last value, but the first was a password too.
        {QStringLiteral("host=db1 password=erstes password=zweites"),
         QStringLiteral("FATAL: erstes zweites"),
         {},
         {QStringLiteral("erstes"), QStringLiteral("zweites")}},
        {QStringLiteral("postgresql://u:erstes@db1/w?password=zweites"),
         QStringLiteral("FATAL: erstes zweites"),
         {},
         {QStringLiteral("erstes"), QStringLiteral("zweites")}},
        {QStringLiteral("host=db1 sslkey=k.key sslpassword=Schluesselwort"),
         QStringLiteral("FATAL: Schluesselwort"),
         {},
         {QStringLiteral("Schluesselwort")}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text.toStdString());
        const auto a = ZentraleAdresse::lesen(f.text, nullptr);
        ASSERT_TRUE(a);
        const QString text = a->ohnePasswort(f.meldung);
        EXPECT_TRUE(text.startsWith(QStringLiteral("FATAL: "))) << text.toStdString();
        for (const QString& passwort : f.passwoerter)
            EXPECT_EQ(passwortTeil(text, passwort), "") << text.toStdString();
        for (const QString& wort : f.verboten)
            EXPECT_FALSE(text.contains(wort)) << text.toStdString();
    }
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
        {"", "invalid port number: \"99999\"", true, Lage::FalschEingerichtet},
        // What the operator typed is quoted in them and tells nothing of the kind.
        {"", "could not translate host name \"waage.invalid\" to address: Name or service not known", true,
         Lage::NichtErreichbar},
        {"", "could not translate host name \"passwort-ungültige\" to address: Name or service not known", true,
         Lage::NichtErreichbar},
        {"", "konnte Hostnamen »pg_hba.conf.invalid« nicht in Adresse übersetzen", true, Lage::NichtErreichbar},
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
