#include "capture/dropmodel.h"
#include "capture/linkdetector.h"
#include "fuzz/fuzzinput.h"

#include <QTest>

using Capture::LinkDetector;

namespace {

const QStringList& addressCorpus()
{
    static const QStringList corpus = {
        QStringLiteral("https://www.youtube.com/watch?v=dQw4w9WgXcQ&t=42s"),
        QStringLiteral("http://127.0.0.1:8000/a/b.mp4#t=3"),
        QStringLiteral("https://user:pa%40ss@example.org:8443/path;p?q=1&r=%2F#frag"),
        QStringLiteral("https://[2001:db8::7]/watch"),
        QStringLiteral("https://bücher.example/vidéo?q=ü"),
        QStringLiteral("www.example.org/watch?v=1"),
        QStringLiteral("example.com:8080/x"),
        QStringLiteral("Premiere (see https://example.org/v?x=1). Also www.b.org"),
        QStringLiteral("watch this: https://vimeo.com/12345, it's great!"),
        QStringLiteral("someone@example.org"),
        QStringLiteral("-https://example.org"),
        QStringLiteral("https://example.org/'$(touch x)'"),
        QStringLiteral("HTTPS://EXAMPLE.ORG/%7Euser/%zz"),
    };
    return corpus;
}

} // namespace

class FuzzLinkDetector : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstLinkAndValidityRule()
    {
        Fuzz::Generator generator(addressCorpus());
        Fuzz::Budget budget("link detector", 30000);
        while (budget.next()) {
            const QString text = generator.next();

            if (const std::optional<LinkDetector::Match> match = LinkDetector::firstLink(text)) {
                FUZZ_VERIFY(match->start >= 0 && match->length > 0 &&
                                match->start + match->length <= text.size(),
                            budget, text);
                const QString scheme = match->url.scheme();
                FUZZ_VERIFY(match->url.isValid() && !match->url.host().isEmpty() &&
                                (scheme == QLatin1String("http") || scheme == QLatin1String("https")),
                            budget, text);
            }

            const std::optional<QUrl> url = LinkDetector::validUrl(text);
            if (!url)
                continue;
            const QString scheme = url->scheme();
            FUZZ_VERIFY(url->isValid() && !url->host().isEmpty() &&
                            (scheme == QLatin1String("http") || scheme == QLatin1String("https")),
                        budget, text);
            FUZZ_VERIFY(!url->toString().startsWith(QLatin1Char('-')) &&
                            !url->toString(QUrl::FullyEncoded).startsWith(QLatin1Char('-')),
                        budget, text);
            FUZZ_VERIFY(!text.trimmed().startsWith(QLatin1Char('-')), budget, text);
            // Accepted once, accepted again as written and when dropped as a URL. (The display
            // form is no address: it turns "%20" into a space.)
            FUZZ_VERIFY(LinkDetector::validUrl(url->toString(QUrl::FullyEncoded)) == url, budget, text);
            FUZZ_VERIFY(Capture::DropModel::linkIn({*url}, {}) == url, budget, text);
            // Whatever text follows an address after a space, the address is still the first link.
            const QString sentence = text.trimmed() + QLatin1Char(' ') + generator.piece() + generator.next();
            const std::optional<LinkDetector::Match> first = LinkDetector::firstLink(sentence);
            FUZZ_VERIFY(first && first->start == 0 && first->url == url, budget, sentence);
            // White space and line breaks around an address do not change it.
            FUZZ_VERIFY(LinkDetector::validUrl(QStringLiteral(" \r\n\t") + text + QStringLiteral("\n ")) ==
                            url,
                        budget, text);
        }
    }
};

QTEST_GUILESS_MAIN(FuzzLinkDetector)
#include "fuzz_linkdetector.moc"
