// Randomised inputs to the parsers of untrusted text, each with properties that hold whatever the
// input: bounds, round trips and no hang. Run one loop by its name to replay it.
#include "app/desktop/incomingaddresshandler.h"
#include "capture/dropmodel.h"
#include "capture/linkdetector.h"
#include "capture/timephrase/chrono.h"
#include "engine/downloaderoutputparser.h"
#include "engine/downloaderprogress.h"
#include "engine/failureclassification.h"
#include "engine/timephraseparser.h"
#include "fuzz/fuzzinput.h"

#include <QDir>
#include <QLoggingCategory>
#include <QTest>

#include <cmath>

using App::IncomingAddressHandler;
using Capture::Chrono;
using Capture::LinkDetector;
using Engine::DownloaderProcessError;
using Engine::FailureClassification;
using Kind = Engine::DownloaderProcessError::Kind;

namespace {

// Answers with whatever date the generator draws, from none or an invalid one to the ends of
// the range a script engine's Date can hold, in any time zone form.
class RandomDateParser : public Engine::TimePhraseParser
{
public:
    explicit RandomDateParser(Fuzz::Generator& generator) : m_generator(generator) {}

    std::optional<QDateTime> parseDate(const QString&, const QDateTime& reference) override
    {
        switch (m_generator.bounded(4)) {
        case 0:
            return m_generator.chance(2) ? std::nullopt : std::optional<QDateTime>(QDateTime());
        case 1:
            return m_generator.scriptDateLimit();
        default: { // around the earliest retry or far from it
            const QDateTime date = reference.addSecs(m_generator.anyMagnitude());
            return m_generator.chance(2) ? date.toLocalTime()
                                         : date.toOffsetFromUtc(m_generator.bounded(50000) - 25000);
        }
        }
    }

private:
    Fuzz::Generator& m_generator;
};

bool isFailureKind(Kind kind)
{
    return kind == Kind::premieresVideo || kind == Kind::liveEvent || kind == Kind::videoUnavailable ||
           kind == Kind::permissionError || kind == Kind::downloadFailed;
}

bool isWebAddress(const QUrl& url)
{
    return url.isValid() && !url.host().isEmpty() &&
           (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

const QStringList PhraseCorpus = {
    QStringLiteral("ERROR: [youtube] xyz: Premieres in 2 hours"),
    QStringLiteral("This live event will begin in 3 days."),
    QStringLiteral("Premieres 2026-12-24 18:00 UTC"),
    QStringLiteral("Scheduled for tomorrow at 5 PM (EST)"),
    QStringLiteral("from 10:00 to 11:30 on 12/31"),
    QStringLiteral("3 days ago"),
    QStringLiteral("no time phrase here"),
};

} // namespace

class FuzzProperties : public QObject
{
    Q_OBJECT

    // An instance of our own rather than shared(), which is never destroyed: LeakSanitizer does
    // not scan the engine's own mappings (its JS stack), so at exit everything the live engine
    // holds would be reported as lost.
    Chrono m_chrono;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_chrono.load());
        // Every refused address is logged; thousands of them would only slow the run down.
        QLoggingCategory::setFilterRules(QStringLiteral("org.veltqorv.VeltQorv.IncomingAddress.info=false"));
    }

    void chrono()
    {
        Fuzz::Generator generator("chrono", 1500, PhraseCorpus,
                                  {QStringLiteral(" in "), QStringLiteral(" at "), QStringLiteral("tomorrow"),
                                   QStringLiteral(" 12:00 "), QStringLiteral(" PM"), QStringLiteral("2026-"),
                                   QStringLiteral(" on the "), QStringLiteral("\u2026"),
                                   QStringLiteral("(EST"), QStringLiteral("\\E"), QStringLiteral("(?")});
        // A parse of 100 000 code units full of phrases takes seconds: a rare one is enough.
        generator.setHugeOneIn(5000);
        while (generator.nextRound()) {
            const QString text = generator.input();
            std::optional<QDateTime> reference;
            if (!generator.chance(5))
                reference = generator.chance(4)   ? QDateTime()
                            : generator.chance(3) ? generator.scriptDateLimit()
                                                  : generator.clock();
            const Capture::ChronoParsedResult result = m_chrono.parse(text, reference);

            FUZZ_VERIFY(result.inputString == text, generator, text);
            for (const std::optional<QDateTime>& date :
                 {result.startDate, result.endDate, result.referenceDate})
                FUZZ_VERIFY(!date || (date->isValid() && date->timeSpec() == Qt::UTC), generator, text);
            if (result.startDate)
                FUZZ_VERIFY(result.timePhrase && result.indexOfStartingCharacterOfTimePhrase, generator,
                            text);
            // The phrase is the input's own text, where the index says.
            if (result.timePhrase && result.indexOfStartingCharacterOfTimePhrase) {
                const qint64 index = *result.indexOfStartingCharacterOfTimePhrase;
                FUZZ_VERIFY(index >= 0 && index < text.size() &&
                                QStringView(text).mid(index, result.timePhrase->size()) == *result.timePhrase,
                            generator, text);
            }
            if (result.ignoredText)
                FUZZ_VERIFY(result.ignoredText->size() <= text.size(), generator, text);
            if (result.dateInterval)
                FUZZ_VERIFY(result.dateInterval->start == result.startDate &&
                                result.dateInterval->end == result.endDate &&
                                result.startDate <= result.endDate,
                            generator, text);

            // The rest of the text without a phrase, which is usually part of it, sometimes
            // mutated away from it.
            for (int i = 0; i < 6; ++i) {
                QString phrase =
                    text.mid(generator.bounded(static_cast<int>(text.size()) + 1), generator.bounded(24));
                if (generator.chance(3))
                    phrase.insert(generator.bounded(static_cast<int>(phrase.size()) + 1), generator.piece());
                const QString rest = Chrono::ignoredText(text, phrase);
                const QString described = text + QStringLiteral("\" phrase \"") + phrase;
                FUZZ_VERIFY(rest.size() <= text.size() && rest == rest.trimmed(), generator, described);
                const bool ascii = std::all_of(phrase.begin(), phrase.end(),
                                               [](QChar unit) { return unit.unicode() < 0x80; });
                // Nothing to remove: the text comes back trimmed, whatever the phrase's characters.
                if (ascii && !text.contains(phrase, Qt::CaseInsensitive))
                    FUZZ_VERIFY(rest == text.trimmed(), generator, described);
            }
        }
    }

    void downloaderOutputLines()
    {
        Fuzz::Generator generator(
            "output lines", 20000,
            {
                QStringLiteral("[download] Destination: /home/user/Downloads/Clip [dQw4w9WgXcQ].f137.mp4"),
                QStringLiteral("[Merger] Merging formats into \"a \"quoted\" name.mkv\""),
                QStringLiteral("[download] x [download] out/Clip.mp4 has already been downloaded"),
                QStringLiteral("[download] Finished downloading playlist: Mix - Lo-fi"),
                QStringLiteral("[veltqorv-progress-0123456789abcdef] downloading 1024 26526 NA NA NA NA NA"),
                QStringLiteral("[download] Destination: ./../../clip.webm"),
                QStringLiteral("[download] Destination: ~/clip.webm"),
            },
            {QStringLiteral("[download] Destination:"), QStringLiteral("[Merger] Merging formats into"),
             QStringLiteral("[download] Finished downloading playlist:"),
             QStringLiteral(" has already been downloaded"), QStringLiteral("/"), QStringLiteral("\"\"")});
        while (generator.nextRound()) {
            QStringList lines;
            for (int i = generator.bounded(4); i >= 0; --i)
                lines.append(generator.input());
            const QString joined = lines.join(QLatin1Char('\n'));
            const Engine::DownloaderOutputParser::Found found =
                Engine::DownloaderOutputParser::parseLines(lines);
            // Whatever names the file also names the title.
            if (found.location)
                FUZZ_VERIFY(found.location->isLocalFile() &&
                                QDir::isAbsolutePath(found.location->toLocalFile()) &&
                                found.title.has_value(),
                            generator, joined);
            // Whatever came before, a clean file line afterwards names the file.
            lines.append(QStringLiteral("[download] Destination: /srv/media/Final clip.mp4"));
            const Engine::DownloaderOutputParser::Found last =
                Engine::DownloaderOutputParser::parseLines(lines);
            FUZZ_VERIFY(last.location == QUrl::fromLocalFile(QStringLiteral("/srv/media/Final clip.mp4")) &&
                            last.title == QStringLiteral("Final clip.mp4"),
                        generator, joined);
        }
    }

    void downloaderProgressFields()
    {
        Fuzz::Generator generator("progress fields", 100000,
                                  {
                                      QStringLiteral("downloading 15360 26526 NA 7646826.046290801 3 NA NA"),
                                      QStringLiteral("downloading 1859 NA 7809.0 12.5 NA 1 2"),
                                      QStringLiteral("finished 26526 26526 NA 3965290.03 NA NA NA"),
                                      QStringLiteral("error 10 20 NA NA NA NA NA"),
                                      QStringLiteral("downloading 30000 26526 NA NA 0 None None"),
                                      QStringLiteral("downloading 9 0 0 NA NA 0 0"),
                                  },
                                  {QStringLiteral(" NA"), QStringLiteral(" None"), QStringLiteral(" 1e19"),
                                   QStringLiteral(" -5"), QStringLiteral(" 0x10"), QStringLiteral(" 1,5"),
                                   QStringLiteral(" 9e18"), QStringLiteral(" 4.9e-324"),
                                   QStringLiteral(" 1.7976931348623157e308"), QStringLiteral(" +3")});
        while (generator.nextRound()) {
            const QString fields = generator.input();
            const std::optional<Engine::DownloaderProgress> progress =
                Engine::DownloaderProgress::parse(fields);
            if (!progress)
                continue;
            if (const std::optional<double> percent = progress->percent())
                FUZZ_VERIFY(std::isfinite(*percent) && *percent >= 0 && *percent <= 100, generator, fields);
            if (progress->isFileFinished())
                FUZZ_VERIFY(progress->percent() == 100.0, generator, fields);
            FUZZ_VERIFY(progress->downloadedBytes().value_or(0) >= 0 &&
                            progress->totalBytes().value_or(0) >= 0 && progress->eta().value_or(0) >= 0 &&
                            std::isfinite(progress->speed().value_or(0)) &&
                            progress->speed().value_or(0) >= 0,
                        generator, fields);
        }
    }

    void failureClassification()
    {
        Fuzz::Generator generator(
            "classify", 30000,
            {
                QStringLiteral("ERROR: [youtube] xyz: Premieres in 2 hours"),
                QStringLiteral("WARNING: [youtube] Premiere of a title\nERROR: [youtube] x: This live event "
                               "will begin in 3 days."),
                QStringLiteral("ERROR: [youtube] x: Video unavailable. This video is private"),
                QStringLiteral("Traceback (most recent call last):\n  File \"yt_dlp/__main__.py\", line 17\n"
                               "PermissionError: [Errno 13] Permission denied: '/srv'"),
                QStringLiteral(
                    "ERROR: [generic] None: Unable to download webpage: HTTP Error 404: File not found"),
                QStringLiteral("  error:   something"),
            },
            {QStringLiteral("ERROR: "), QStringLiteral("\nERROR: "), QStringLiteral("Premiere"),
             QStringLiteral("LIVE EVENT"), QStringLiteral("in 5 minutes"),
             QStringLiteral("Video unavailable"), QStringLiteral("Permission denied"),
             QStringLiteral("WARNING: ")});
        RandomDateParser parser(generator);
        while (generator.nextRound()) {
            const QString errorText = generator.input();
            FailureClassification::Context context;
            context.parser = generator.chance(3) ? nullptr : &parser;
            context.delaySeconds =
                generator.chance(2) ? std::nullopt : std::optional(generator.anyMagnitude());
            context.delayHours = generator.chance(4) ? std::nullopt : std::optional(generator.anyMagnitude());
            // Realistic clocks between 1970 and about 2400, or none (the system clock).
            if (!generator.chance(8))
                context.now = generator.clock();
            const QDateTime earliest = (context.now.isValid() ? context.now : QDateTime::currentDateTimeUtc())
                                           .addSecs(FailureClassification::MinimumRetrySeconds);
            const auto retriesInTime = [&](const DownloaderProcessError& error) {
                return !error.isScheduled() ||
                       (error.startDate() && error.startDate()->isValid() && *error.startDate() >= earliest);
            };

            const std::optional<DownloaderProcessError> error =
                FailureClassification::classify(errorText, context);
            FUZZ_VERIFY(!error || (isFailureKind(error->kind()) && retriesInTime(*error)), generator,
                        errorText);
            const DownloaderProcessError exit =
                FailureClassification::failureForExit(errorText, generator.bounded(300) - 20, context);
            FUZZ_VERIFY(isFailureKind(exit.kind()) && retriesInTime(exit), generator, errorText);
            if (exit.kind() == Kind::downloadFailed)
                FUZZ_VERIFY(!exit.text().trimmed().isEmpty(), generator, errorText);
            const QDateTime start = FailureClassification::computeStartDate(errorText, context);
            FUZZ_VERIFY(start.isValid() && start >= earliest, generator, errorText);

            // Only an ERROR: line schedules a retry: the same text as warnings never does.
            QStringList warned = errorText.split(QLatin1Char('\n'));
            for (QString& line : warned)
                line.prepend(QStringLiteral("WARNING: "));
            const QString warnings = warned.join(QLatin1Char('\n'));
            const std::optional<DownloaderProcessError> warning =
                FailureClassification::classify(warnings, context);
            FUZZ_VERIFY(!warning || (!warning->isScheduled() && warning->kind() != Kind::downloadFailed),
                        generator, warnings);
        }
    }

    void linkDetector()
    {
        Fuzz::Generator generator(
            "link detector", 30000,
            {
                QStringLiteral("https://www.youtube.com/watch?v=dQw4w9WgXcQ&t=42s"),
                QStringLiteral("http://127.0.0.1:8000/a/b.mp4#t=3"),
                QStringLiteral("https://user:pa%40ss@example.org:8443/path;p?q=1&r=%2F#frag"),
                QStringLiteral("https://bücher.example/vidéo?q=ü"),
                QStringLiteral("www.example.org/watch?v=1"),
                QStringLiteral("Premiere (see https://example.org/v?x=1). Also www.b.org"),
                QStringLiteral("someone@example.org"),
                QStringLiteral("-https://example.org"),
                QStringLiteral("HTTPS://EXAMPLE.ORG/%7Euser/%zz"),
            });
        while (generator.nextRound()) {
            const QString text = generator.input();
            if (const std::optional<LinkDetector::Match> match = LinkDetector::firstLink(text))
                FUZZ_VERIFY(match->start >= 0 && match->length > 0 &&
                                match->start + match->length <= text.size() && isWebAddress(match->url),
                            generator, text);

            const std::optional<QUrl> url = LinkDetector::validUrl(text);
            if (!url)
                continue;
            FUZZ_VERIFY(isWebAddress(*url) && !url->toString().startsWith(QLatin1Char('-')) &&
                            !url->toString(QUrl::FullyEncoded).startsWith(QLatin1Char('-')) &&
                            !text.trimmed().startsWith(QLatin1Char('-')),
                        generator, text);
            // Accepted once, accepted again as written and when dropped as a URL. (The display
            // form is no address: it turns "%20" into a space.)
            FUZZ_VERIFY(LinkDetector::validUrl(url->toString(QUrl::FullyEncoded)) == url &&
                            Capture::DropModel::linkIn({*url}, {}) == url,
                        generator, text);
            // Whatever text follows an address after a space, the address is still the first link.
            const QString sentence =
                text.trimmed() + QLatin1Char(' ') + generator.piece() + generator.input();
            const std::optional<LinkDetector::Match> first = LinkDetector::firstLink(sentence);
            FUZZ_VERIFY(first && first->start == 0 && first->url == url, generator, sentence);
        }
    }

    // Addresses other programs hand over; what each one accepted is the link detector's to check.
    void incomingAddresses()
    {
        Fuzz::Generator generator(
            "incoming addresses", 20000,
            {
                QStringLiteral(
                    "veltqorv://add?url=https://example.com/a&other=x&url=http://127.0.0.1:8000/c.mp4"),
                QStringLiteral("VELTQORV://x/y/z?url=https%3A%2F%2Fexample.com%2Fwatch%3Fv%3D1%26t%3D2"),
                QStringLiteral("veltqorv://add?url=https://user:pw@[2001:db8::1]:8443/v%20x#f"),
                QStringLiteral("veltqorv://add?url=www.example.org/watch?v=1&url=youtu.be/abc"),
                QStringLiteral("veltqorv://add?url=javascript:alert(1)&url=file:///etc/passwd"),
                QStringLiteral("veltqorv://add?url=-https://example.com&url=--exec%3Drm"),
                QStringLiteral("--url=https://example.com"),
                QStringLiteral("-"),
            },
            {QStringLiteral("veltqorv:"), QStringLiteral("veltqorv://"), QStringLiteral("?url="),
             QStringLiteral("&url="), QStringLiteral("%3A%2F%2F"), QStringLiteral("%2D"), QStringLiteral("+"),
             QStringLiteral(";url=")});
        while (generator.nextRound()) {
            QStringList arguments;
            QList<QUrl> oneByOne;
            for (int i = generator.bounded(3); i >= 0; --i) {
                const QString argument = generator.input();
                const QList<QUrl> accepted = IncomingAddressHandler::addressesFromArguments({argument});
                arguments.append(argument);
                oneByOne.append(accepted);

                if (argument.startsWith(QLatin1Char('-')) || argument.size() > 32 * 1024)
                    FUZZ_VERIFY(accepted.isEmpty(), generator, argument);
                // Each url item needs its own "=" (an encoded one is data); a plain argument is one
                // address at most.
                const bool schemeAddress =
                    argument.startsWith(QLatin1String("veltqorv:"), Qt::CaseInsensitive);
                FUZZ_VERIFY(accepted.size() <= (schemeAddress ? argument.count(QLatin1Char('=')) : 1),
                            generator, argument);
                for (const QUrl& url : accepted) {
                    // Nothing is made up: decoding only shortens and a bare domain gains "https://".
                    // The host is left out, as an international one grows into its "xn--" form.
                    FUZZ_VERIFY(LinkDetector::validUrl(url.toString(QUrl::FullyEncoded)) == url &&
                                    url.adjusted(QUrl::RemoveAuthority).toString().size() <=
                                        argument.size() + 8,
                                generator, argument);
                }
            }
            // Arguments are independent: together they give what each gives alone, in order.
            FUZZ_VERIFY(IncomingAddressHandler::addressesFromArguments(arguments) == oneByOne, generator,
                        arguments.join(QStringLiteral("\" \"")));
        }
    }
};

QTEST_GUILESS_MAIN(FuzzProperties)
#include "fuzz_properties.moc"
