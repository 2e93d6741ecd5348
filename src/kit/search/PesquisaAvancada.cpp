/*
 * Builds the period, status and search groups of the advanced search forms and holds the small
 * rules of their fields. The builders hand the fields back through reference parameters and leave
 * the groups to the form's layout; the other functions then work on those fields. The search text
 * and its button both end in the grid's localizar.
 */
#include "kit/search/PesquisaAvancada.h"

#include "kit/search/GradePesquisa.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/GlyphButton.h"
#include "platform/widgets/LeaveField.h"
#include "platform/widgets/UpperCaseEdit.h"
#include "util/untBiblioteca.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

namespace search {

namespace {

// The first seven columns are the ones "Pesquisar" searches in.
constexpr int kColunasPesquisar = 7;

} // namespace

QGroupBox *grupoPeriodo(QWidget *pai, qel::DateEdit *&inicial, qel::DateEdit *&final_)
{
    auto *periodo = new QGroupBox(QStringLiteral("Período desejado"), pai);
    periodo->setObjectName(QStringLiteral("grpbxPeriodo"));
    inicial = new qel::DateEdit(periodo);
    inicial->setObjectName(QStringLiteral("dtedtDataInicial"));
    final_ = new qel::DateEdit(periodo);
    final_->setObjectName(QStringLiteral("dtedtDataFinal"));
    auto *linha = new QHBoxLayout(periodo);
    linha->addWidget(inicial);
    linha->addWidget(new QLabel(QStringLiteral("até"), periodo));
    linha->addWidget(final_);
    return periodo;
}

QGroupBox *grupoStatus(QWidget *pai, const QStringList &itens, QButtonGroup *&grupo)
{
    auto *status = new QGroupBox(QStringLiteral("Status"), pai);
    status->setObjectName(QStringLiteral("rdgrpStatus"));
    // The button group is a child of the box, so the two are deleted together.
    grupo = new QButtonGroup(status);
    auto *grade = new QGridLayout(status);
    for (int i = 0; i < itens.size(); ++i) {
        auto *opcao = new QRadioButton(itens.at(i), status);
        opcao->setObjectName(QStringLiteral("rdgrpStatus%1").arg(i));
        grupo->addButton(opcao, i);
        // Options fill row by row: index 3 lands in row 1, column 1.
        grade->addWidget(opcao, i / 2, i % 2);
    }
    return status;
}

int statusEscolhido(const QButtonGroup *grupo)
{
    // checkedId is -1 when nothing is checked, which qMax turns into 0.
    return qMax(0, grupo->checkedId());
}

void escolherStatus(QButtonGroup *grupo, int indice)
{
    // An index with no option, such as one kept from a longer list, leaves the choice as it is.
    if (QAbstractButton *opcao = grupo->button(indice))
        opcao->setChecked(true);
}

QGroupBox *grupoPesquisarPor(QWidget *pai, GradePesquisa &grade, QLineEdit *&texto, QPushButton *&botao)
{
    auto *pesquisarPor = new QGroupBox(QStringLiteral("&Pesquisar por"), pai);
    pesquisarPor->setObjectName(QStringLiteral("grpbxPesquisa"));
    texto = new qel::UpperCaseEdit(pesquisarPor);
    texto->setObjectName(QStringLiteral("edtTextoPesquisa"));
    texto->setMaxLength(50);
    botao = new qel::GlyphButton(QStringLiteral("Pesquisa&r"), QStringLiteral("edit-find"), pesquisarPor);
    botao->setObjectName(QStringLiteral("btbtnPesquisar"));
    botao->setAutoDefault(false);
    auto *linha = new QHBoxLayout(pesquisarPor);
    linha->addWidget(texto, 1);
    linha->addWidget(botao);
    // From here on typing alone moves the grid's cursor; the button's click is left for the form
    // to connect.
    grade.ligarPesquisa(texto);
    return pesquisarPor;
}

void pesquisarPorBotao(GradePesquisa &grade, QLineEdit *texto)
{
    // Columns count from 0, so 0 to 6 are searched; with column 7 selected the click just empties
    // the text.
    if (!texto->text().isEmpty() && grade.colunaSelecionada() < kColunasPesquisar)
        grade.localizar(texto->text());
    // Clearing is itself a change of text and calls localizar again, but an empty text finds
    // nothing and the cursor stays on the row found.
    texto->clear();
}

void maiusculasAoDigitar(QLineEdit *campo)
{
    // textEdited comes from the user's typing and not from setText, so the setText below does not
    // call this again.
    QObject::connect(campo, &QLineEdit::textEdited, campo, [campo](const QString &texto) {
        const QString maiusculo = texto.toUpper();
        if (maiusculo == texto)
            return;
        // setText moves the cursor to the end, so its place is taken first and put back after;
        // otherwise a letter typed in mid-text would send the next one to the end.
        const int cursor = campo->cursorPosition();
        campo->setText(maiusculo);
        campo->setCursorPosition(cursor);
    });
}

bool conferirDataAoSair(QObject *watched, const QEvent *event, qel::DateEdit *inicial, qel::DateEdit *final_)
{
    if (watched != inicial && watched != final_)
        return false;
    // Other events of a date field pass without a check, yet the function still returns true for
    // them: the result tells whose event it was, not whether the date is good.
    if (qel::leavesField(event)) {
        auto *campo = static_cast<qel::DateEdit *>(watched);
        if (!ValidarData(campo->text()))
            campo->setFocus();
    }
    return true;
}

} // namespace search
