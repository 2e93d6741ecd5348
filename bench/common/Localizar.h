#pragma once
// The locate measure of the search benchmarks: a name typed letter by letter
// into a search form's "Pesquisar por" text, from the top each round, the
// cursor following; the floor is a plain scan of the same names for the same
// prefix from the top. Figures are per keystroke.

#include "../common/Bench.h"
#include "kit/search/GradePesquisa.h"

#include <QElapsedTimer>
#include <QLineEdit>

#include <cstdio>
#include <vector>

namespace bench {

struct Localizacao {
    Series tecla;     // the project: the text set, the row located
    Series varredura; // the floor
};

inline Localizacao medirLocalizacao(search::GradePesquisa &grade, QLineEdit *texto, int coluna, const QString &campo,
                                    const QString &alvo, int rounds)
{
    const search::SearchGrid &linhas = grade.linhas();
    const int indice = linhas.fieldIndex(campo);
    std::vector<QString> nomes;
    nomes.reserve(size_t(linhas.rowCount()));
    for (int r = 0; r < linhas.rowCount(); ++r)
        nomes.push_back(linhas.displayText(r, indice));
    grade.selecionarColuna(coluna);
    volatile size_t sink = 0;
    Localizacao m;
    for (int i = 0; i < rounds; ++i) {
        double p = 0, f = 0;
        texto->clear();
        grade.definirLinhaAtual(0);
        for (int n = 1; n <= alvo.size(); ++n) {
            const QString prefixo = alvo.left(n);
            QElapsedTimer t;
            t.start();
            texto->setText(prefixo);
            p += ms(t);
            t.restart();
            size_t achado = nomes.size();
            for (size_t r = 0; r < nomes.size(); ++r)
                if (nomes[r].startsWith(prefixo, Qt::CaseInsensitive)) {
                    achado = r;
                    break;
                }
            f += ms(t);
            sink = sink + achado;
        }
        m.tecla.add(p / double(alvo.size()));
        m.varredura.add(f / double(alvo.size()));
    }
    if (grade.valor(campo).toString() != alvo || sink == 0)
        std::printf("  locate did not reach \"%s\"\n", qPrintable(alvo));
    return m;
}

} // namespace bench
