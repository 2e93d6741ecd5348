#pragma once
// The look-ups and quick searches the stock forms share (stock documents,
// transfer, adjustment, purchase orders). Typed text only ever reaches the
// queries as a bound parameter; a number that is not a whole number fitting
// an INTEGER column is simply "not found".

#include "kit/impressao/RelatorioConsulta.h"
#include "platform/format/Money.h"

#include <QString>

#include <functional>
#include <optional>

class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;
class TDados;

namespace documento {

inline constexpr int kTamanhoCodigoProduto = 27; // PRODUTO.ID_PRODUTO
inline constexpr char kMsgProdutoNaoEncontrado[] = "Produto não encontrado! Informe corretamente.";
inline constexpr char kMsgInformeDados[] = "Informe os dados corretamente! Tecle <ENTER>.";
inline constexpr char kMsgVerifiqueInformacoes[] = "Verifique se todas as informações estão corretas.";

// A whole number that fits an INTEGER column ("  12 " included); nullopt for
// anything else ("12,5", "ABC", "99999999999").
std::optional<int> numeroInteiro(const QString &texto);

struct ProdutoConsultado {
    QString codigo; // ID_PRODUTO as stored
    QString referencia;
    QString descricao;
    QString grupo; // GRUPO.DESCRICAO
    QString codigoExterno;
    qel::Money custo;
    qel::Money estoqueFisico;
    qel::Money estoqueContabil;
};

// The product whose ID_PRODUTO is the text, then (when asked) whose
// REFERENCIA is; only products with a matching GRUPO row are found.
std::optional<ProdutoConsultado> consultarProdutoComGrupo(TDados &dados, const QString &texto, bool tambemReferencia);
// The first product whose DESCRICAO_PRODUTO is exactly the text.
std::optional<ProdutoConsultado> consultarProdutoPorDescricao(TDados &dados, const QString &descricao);

// NOME_FOR of the supplier with that code.
std::optional<QString> consultarNomeFornecedor(TDados &dados, const QString &codigo);

struct FornecedorConsultado {
    int codigo = 0;
    QString nome;
};
// The first supplier whose NOME_FOR is exactly the text.
std::optional<FornecedorConsultado> consultarFornecedorPorNome(TDados &dados, const QString &nome);

// The quick searches of these forms, shown modally; the chosen code, empty
// when nothing was chosen.
// `camposGrade` names the grid's columns when they differ from the fields
// selected ("E.ID_ESTOQUE" shown as "ID_ESTOQUE").
QString pesquisar(QWidget *parent, const relatorios::PerfilPesquisa &perfil, const QString &camposGrade = {});
relatorios::PerfilPesquisa perfilProdutos();
relatorios::PerfilPesquisa perfilFornecedores();

// The stock forms' controls: an object name given as the control is made,
// and a caption above a control.
template <class Widget>
Widget *nomeado(Widget *widget, const char *nome)
{
    widget->setObjectName(QLatin1String(nome));
    return widget;
}
QWidget *rotulado(const QString &rotulo, QWidget *campo, QWidget *pai);
// "Salvar" and "&Fechar" at the right of a row (transfer, adjustment).
QHBoxLayout *salvarEFechar(QWidget *form, QPushButton *&salvar, QPushButton *&fechar);

// Typed text becomes upper case as it is typed.
void maiusculas(QLineEdit *campo);

// A code edit of these forms: Enter with the edit empty opens its search (so
// does its search button); leaving it with text, by Enter, Tab or a click,
// runs the look-up, which decides where the focus goes. The look-up's own
// message box or focus change does not run it a second time.
void ligarCampoCodigo(QLineEdit *campo, std::function<void()> consultar, std::function<void()> pesquisar);

} // namespace documento
