#pragma once
// The pieces the advanced searches (sales, service orders) are built of, so
// each form only says what it searches: the period and status groups, the
// "Pesquisar por" group on its grid, and the rules of leaving their fields.
//
//   auto *periodo = search::grupoPeriodo(this, dtedtDataInicial, dtedtDataFinal);
//   rdgrpStatus = search::grupoStatus(this, itens, m_status);
//   auto *pesquisarPor = search::grupoPesquisarPor(this, *m_grade, edtTextoPesquisa, btbtnPesquisar);
//   connect(btbtnPesquisar, &QPushButton::clicked, this, [this] { search::pesquisarPorBotao(*m_grade, edtTextoPesquisa); });

#include <QStringList>

class QButtonGroup;
class QEvent;
class QGroupBox;
class QLineEdit;
class QObject;
class QPushButton;
class QWidget;

namespace qel {
class DateEdit;
}

namespace search {

class GradePesquisa;

// "Período desejado": the start and end date fields with "até" between them.
QGroupBox *grupoPeriodo(QWidget *pai, qel::DateEdit *&inicial, qel::DateEdit *&final_);
// "Status": one option per item, in two columns, numbered in `grupo` by their index.
QGroupBox *grupoStatus(QWidget *pai, const QStringList &itens, QButtonGroup *&grupo);
// The checked option's index (0 when none) / checks the option of that index.
int statusEscolhido(const QButtonGroup *grupo);
void escolherStatus(QButtonGroup *grupo, int indice);
// "&Pesquisar por": the text (upper case, at most 50 characters) that
// locates in `grade` as it changes, and the "Pesquisa&r" button.
QGroupBox *grupoPesquisarPor(QWidget *pai, GradePesquisa &grade, QLineEdit *&texto, QPushButton *&botao);
// "Pesquisa&r": locates the text when one of the first seven columns is
// the selected one, then empties the text.
void pesquisarPorBotao(GradePesquisa &grade, QLineEdit *texto);
// What is typed becomes upper case, the cursor where it was.
void maiusculasAoDigitar(QLineEdit *campo);

// A date field left with a date that is no date: "Data Inválida" and the
// focus back on it. True when `watched` was one of the two date fields.
bool conferirDataAoSair(QObject *watched, const QEvent *event, qel::DateEdit *inicial, qel::DateEdit *final_);

} // namespace search
