#pragma once
// What every benchmark here shares: figures kept per round, min and median,
// ratios taken round by round (the project's figure of a round over the
// floor's figure of the same round), and one machine-readable line per
// measure that bench/run-all gathers into its table:
//
//   RESULT <tab> measure <tab> unit <tab> project min <tab> project median
//          <tab> floor min <tab> floor median <tab> ratio min <tab> ratio median
//          <tab> goal <tab> verdict
//
// A goal "x<=1.2" holds when the median ratio is at most 1.2; "ms<=16" when
// the project's median is at most 16 ms ("columns<=0", "growth<=1.2" alike:
// the project's median against the figure); "-" is a figure without a goal.
//
// The goals live in one table, bench/metas.tsv: each measure's key, its goal
// and the sizes it holds at ("N": from N rows on, "=N": at N only). A benchmark names the key
// (bench::meta("search.final", rows)); its RESULT line then ends with the
// key, so bench/run-all can tell which goals were measured.
//
// "--pasta DIR" (bench::usarPasta, before the application object): the
// benchmark's databases, servers and temporary files go there, e.g. a RAM
// disk, whose figures then leave out the disk's flush.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace bench {

inline double ms(const QElapsedTimer &timer) { return double(timer.nsecsElapsed()) / 1e6; }

class Series {
public:
    static Series of(double value)
    {
        Series s;
        s.add(value);
        return s;
    }
    void add(double value) { m_values.push_back(value); }
    bool empty() const { return m_values.empty(); }
    size_t size() const { return m_values.size(); }
    double at(size_t i) const { return m_values.at(i); }
    double min() const { return m_values.empty() ? 0 : *std::min_element(m_values.begin(), m_values.end()); }
    double max() const { return m_values.empty() ? 0 : *std::max_element(m_values.begin(), m_values.end()); }
    double median() const
    {
        if (m_values.empty())
            return 0;
        std::vector<double> sorted = m_values;
        std::sort(sorted.begin(), sorted.end());
        const size_t n = sorted.size();
        return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    }

private:
    std::vector<double> m_values;
};

// Ratios of the same rounds: project[i] / floor[i].
inline Series ratios(const Series &project, const Series &floor)
{
    Series r;
    for (size_t i = 0; i < std::min(project.size(), floor.size()); ++i)
        r.add(floor.at(i) > 0 ? project.at(i) / floor.at(i) : 0);
    return r;
}

inline const char *verdict(const QString &goal, double medianValue, double medianRatio)
{
    if (goal.startsWith(QLatin1String("x<=")))
        return medianRatio <= goal.mid(3).toDouble() ? "met" : "MISSED";
    const qsizetype at = goal.indexOf(QLatin1String("<="));
    if (at > 0)
        return medianValue <= goal.mid(at + 2).toDouble() ? "met" : "MISSED";
    return "-";
}

// A measure's goal from bench/metas.tsv.
struct Meta {
    QString chave; // "-": a measure of no line of the table
    QString goal;
};

inline const QHash<QString, QStringList> &metas()
{
    static const QHash<QString, QStringList> tabela = [] {
        QHash<QString, QStringList> t;
        QFile arquivo(QStringLiteral(QEL_BENCH_METAS));
        if (!arquivo.open(QIODevice::ReadOnly | QIODevice::Text)) {
            std::fprintf(stderr, "no goals table at %s\n", QEL_BENCH_METAS);
            return t;
        }
        while (!arquivo.atEnd()) {
            const QString linha = QString::fromUtf8(arquivo.readLine()).trimmed();
            if (linha.isEmpty() || linha.startsWith(QLatin1Char('#')))
                continue;
            const QStringList campos = linha.split(QLatin1Char('\t'), Qt::SkipEmptyParts);
            if (campos.size() >= 2)
                t.insert(campos.at(0), campos);
        }
        return t;
    }();
    return tabela;
}

// The goal of `chave` at this size: "-" below the size it holds from. An
// unknown key is a fault of the benchmark and says so in its verdict.
inline Meta meta(const char *chave, long long tamanho = 0)
{
    const QString k = QString::fromLatin1(chave);
    const auto linha = metas().constFind(k);
    if (linha == metas().constEnd()) {
        std::fprintf(stderr, "goal %s is not in bench/metas.tsv\n", chave);
        return {k, QStringLiteral("unknown")};
    }
    // "N": from N rows on; "=N": at N rows only.
    const QString tamanhos = linha->size() > 2 ? linha->at(2) : QStringLiteral("0");
    const bool so = tamanhos.startsWith(QLatin1Char('='));
    const long long n = (so ? tamanhos.mid(1) : tamanhos).toLongLong();
    return {k, (so ? tamanho == n : tamanho >= n) ? linha->at(1) : QStringLiteral("-")};
}

// "--pasta DIR": databases, servers and temporary files under DIR (made if missing).
inline void usarPasta(int argc, char **argv)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (QLatin1String(argv[i]) == QLatin1String("--pasta")) {
            const QString pasta = QDir(QString::fromLocal8Bit(argv[i + 1])).absolutePath();
            QDir().mkpath(pasta);
            qputenv("TMPDIR", pasta.toLocal8Bit());
        }
    }
}

// Prints the human line and the RESULT line of one measure. An empty floor
// prints the project's figures alone.
inline void result(const QString &measure, const char *unit, const Series &project, const Series &floor,
                   const QString &goal, const QString &chave = QStringLiteral("-"))
{
    const Series r = ratios(project, floor);
    const bool withFloor = !floor.empty();
    std::printf("  %-62s project min %9.2f med %9.2f %s", qPrintable(measure), project.min(), project.median(), unit);
    if (withFloor)
        std::printf(" | floor min %9.2f med %9.2f | ratio min %5.2f med %5.2f", floor.min(), floor.median(),
                    r.min(), r.median());
    std::printf("  [%s %s]\n", qPrintable(goal), verdict(goal, project.median(), r.median()));
    std::printf("RESULT\t%s\t%s\t%.3f\t%.3f\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n", qPrintable(measure), unit, project.min(),
                project.median(), withFloor ? qPrintable(QString::number(floor.min(), 'f', 3)) : "-",
                withFloor ? qPrintable(QString::number(floor.median(), 'f', 3)) : "-",
                withFloor ? qPrintable(QString::number(r.min(), 'f', 2)) : "-",
                withFloor ? qPrintable(QString::number(r.median(), 'f', 2)) : "-", qPrintable(goal),
                verdict(goal, project.median(), r.median()), qPrintable(chave));
    std::fflush(stdout);
}

inline void result(const QString &measure, const char *unit, const Series &project, const Series &floor,
                   const Meta &meta)
{
    result(measure, unit, project, floor, meta.goal, meta.chave);
}

// Rounds of a measure beside its floor; the floor goes first in even rounds
// and second in odd ones, so that neither side always finds the caches the
// other warmed. Each side returns its milliseconds.
template <class Projeto, class Piso>
void alternar(int rounds, Series &projeto, Series &piso, Projeto medirProjeto, Piso medirPiso)
{
    for (int i = 0; i < rounds; ++i) {
        const bool pisoPrimeiro = i % 2 == 0;
        double p = 0, f = 0;
        for (int lado = 0; lado < 2; ++lado) {
            if ((lado == 0) == pisoPrimeiro)
                f = medirPiso();
            else
                p = medirProjeto();
        }
        projeto.add(p);
        piso.add(f);
    }
}

// "--rounds N" and "--rows N" style arguments, with defaults.
inline int intArg(int argc, char **argv, const char *name, int fallback)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (QLatin1String(argv[i]) == QLatin1String(name))
            return std::max(1, QString::fromLocal8Bit(argv[i + 1]).toInt());
    return fallback;
}

} // namespace bench
