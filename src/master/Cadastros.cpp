#include "master/Cadastros.h"

#include "kit/search/Cadastros.h"
#include "kit/search/Entidades.h"
#include "master/untCadastroBanco.h"
#include "master/untCadastroClassFiscal.h"
#include "master/untCadastroCliente.h"
#include "master/untCadastroFormaPagamento.h"
#include "master/untCadastroFornecedor.h"
#include "master/untCadastroFuncionario.h"
#include "master/untCadastroGrupo.h"
#include "master/untCadastroOperadoraCartao.h"
#include "master/untCadastroPecaAvulsa.h"
#include "master/untCadastroPlanoConta.h"
#include "master/untCadastroProduto.h"
#include "master/untCadastroServico.h"
#include "master/untCadastroUnidade.h"
#include "master/untCadastroVeiculo.h"
#include "master/untCadastroVeiculoEmpresa.h"
#include "master/untHistoricoCompraVenda.h"
#include "platform/widgets/QelForm.h"

namespace cadastros {

namespace {

// Each form under its browser key: its entity's table.
template <class Form>
void registrar(search::Entidade entidade)
{
    search::registrarFormularioCadastro<Form>(search::ficha(entidade).tabela);
}

} // namespace

void registrarCadastros(TfrmPrincipal &)
{
    registrarFormularios();
}

void registrarFormularios()
{
    using E = search::Entidade;
    registrar<TfrmCadastroFornecedor>(E::Fornecedor);
    registrar<TfrmCadastroUnidade>(E::Unidade);
    registrar<TfrmCadastroGrupo>(E::Grupo);
    registrar<TfrmCadastroClassFiscal>(E::ClassificacaoFiscal);
    registrar<TfrmCadastroBanco>(E::Banco);
    registrar<TfrmCadastroFuncionario>(E::Funcionario);
    registrar<TfrmCadastroOperadoraCartao>(E::Operadora);
    registrar<TfrmCadastroServico>(E::Servico);
    registrar<TfrmCadastroPecaAvulsa>(E::PecaAvulsa);
    registrar<TfrmCadastroVeiculoEmpresa>(E::VeiculoEmpresa);
    registrar<TfrmCadastroProduto>(E::Produto);
    registrar<TfrmCadastroCliente>(E::Cliente);
    registrar<TfrmCadastroFormaPagamento>(E::FormaPagamento);
    registrar<TfrmCadastroPlanoConta>(E::PlanoConta);
    // The customer's vehicles ("Equip./Veículos", the quick search's "F5 - Incluir Novo")
    // and purchase history ("F5-Histórico").
    search::registrarInclusaoVeiculo([](QWidget *parent, const QString &codigoCliente) {
        qel::runModal<TfrmCadastroVeiculo>(parent, [&](TfrmCadastroVeiculo &f) { f.CodigoCliente = codigoCliente; });
    });
    search::registrarHistoricoCliente([](QWidget *parent, const QString &codigoCliente) {
        qel::runModal<TfrmHistoricoCompraVenda>(
            parent, [&](TfrmHistoricoCompraVenda &f) { f.MostraHistorico(QStringLiteral("C"), codigoCliente); });
    });
}

} // namespace cadastros
