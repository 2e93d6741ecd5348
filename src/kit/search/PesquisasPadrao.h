#pragma once
// The master-data browser as the main menu opens it: one configuration per
// command, as data, and the one call the menu makes.
//
//   for (const auto &p : search::pesquisasPadrao())
//       principal.registrarComando(QLatin1String(p.comando), [id = p.id](TfrmPrincipal &w) {
//           search::abrirPesquisaPadrao(&w, id);
//       });

#include "kit/search/SearchLayout.h"

#include <QString>

#include <vector>

class QWidget;
class TfrmPesquisaPadrao;

namespace search {

enum class PesquisaPadrao {
    Clientes,
    Fornecedores,
    Produtos,
    ServicosTerceiros,
    Servicos,
    Funcionarios,
    VeiculosEmpresa,
    Unidade,
    GrupoProdutos,
    FormaPagamento,
    PlanoContas,
    ClassificacaoFiscal,
    Bancos,
    OperadoraCartao,
    Lancamentos,
};

struct ConfiguracaoPesquisaPadrao {
    PesquisaPadrao id;
    const char *comando; // id of the main menu command that opens it
    QString Titulo;
    QString Tabela;
    QString OrderBy;
    QString Where;
    QString CamposSelect;
    QString CamposGrade;
    QString Titulos;
    int NumColunas;
    bool Incluir, Alterar, Excluir, Consultar;
    QString Cadastro;
    ColumnWidths larguras;
};

const std::vector<ConfiguracaoPesquisaPadrao> &pesquisasPadrao();
const ConfiguracaoPesquisaPadrao &pesquisaPadrao(PesquisaPadrao id);
// nullptr when no configuration belongs to the command.
const ConfiguracaoPesquisaPadrao *pesquisaPadraoDoComando(const QString &comando);

void configurarPesquisaPadrao(TfrmPesquisaPadrao &form, const ConfiguracaoPesquisaPadrao &configuracao);

// Creates the browser, configures it, shows it modally and frees it.
void abrirPesquisaPadrao(QWidget *parent, PesquisaPadrao id);

} // namespace search
