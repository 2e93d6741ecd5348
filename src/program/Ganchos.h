#pragma once
// Every process-wide hook of the program: what it decides, what happens while
// nobody has set it, and who sets it. The program sets them once, from
// app::registrarComandos and the registrations it calls; a new form that
// fills one sets it in its subsystem's registration and updates this list.
// Tests replace some of them (last column).
//
// Record forms and the searches (kit/search/Cadastros.h):
//   search::registrarCadastro, registrarFormularioCadastro<Form>
//       the record form the browser and the quick search open for a key
//       ("CLIENTE" ...). Unset: "Função ainda não disponível."
//       Set by: each record form, in cadastros::registrarCadastros (master).
//   search::registrarInclusaoVeiculo
//       "F5 - Incluir Novo" on vehicles, the customer form's "Equip./Veículos"
//       and its Yes to the vehicles question. Unset: the same notice.
//       Set by: cadastros::registrarFormularios (master), TfrmCadastroVeiculo.
//   search::registrarHistoricoProduto
//       the browser's "Hist. Compras/Vendas". Unset: the same notice.
//       Set by: vendas::registrarVendas (the history viewer, sales).
//   search::registrarHistoricoCliente
//       the customer form's "F5-Histórico". Unset: the same notice.
//       Set by: cadastros::registrarFormularios (master), TfrmHistoricoCompraVenda.
//   search::registrarRelatorioTitulos
//       "Conta a Receber" / "Conta a Pagar" of the windows settling several
//       titles: the titles report with their period and party. Unset: the
//       same notice. Set by: relatorios::registrarRelatorios (reports).
//   search::definirPermissaoInclusao
//       whether the user may add customers or products from a search.
//       Unset: nobody may. Set by: app::registrarComandos, from the main
//       window's customer and product tool buttons.
//
// Stored sales and service orders (kit/search/AberturaDocumentos.h):
//   vendas::registrarAberturaVenda   -> vendas::AbrirVenda(parent, numero)
//       a stored sale on the sales counter (TfrmControleVenda, CarregarVenda
//       with the number as text, shown modally): the main window's F5 lookup
//       and a double click on a sale of the purchase history. Unset: "Função
//       ainda não disponível.". Set by: vendas::registrarVendas (sales).
//   vendas::registrarAberturaOrdemServico   -> vendas::AbrirOrdemServico(parent, numero)
//       a stored order on TfrmEmissaoOS (AbrirExistente, CarregarOrdemServico):
//       F5 by order number or CPF/CNPJ, and an "OS" of the history. Unset: the
//       same notice. Set by: vendas::registrarVendas (the service-order form, sales).
//   Not a hook, a call: the counter's F9 is vendas::PesquisarVendaAvancada(this)
//       (sales/balcao/untPesquisaAvancadaOrcamento.h), the chosen number or 0.
//
// The print frame (kit/impressao/RelatorioBase.h, kit/impressao/FonteRelatorio.h):
//   relatorios::definirPesquisaCodigo
//       the code search of the parameter forms. Unset: the button finds
//       nothing. Set by: relatorios::registrarRelatorios (the quick search).
//   relatorios::definirVisualizador
//       what "Imprimir" shows. Unset: the real preview. Set by: nobody in the
//       program; tests read the report as text.
//   relatorios::definirImpressor
//       printing at once without a dialog (receipts, voucher). Unset: the
//       printer of that name or the default one. Set by: nobody; tests.
//
// Printing (platform/textprint/Printers.h, LinePrinter.h, kit/documento/CicloImpressao.h):
//   qel::textprint::setPrinterRedirect
//       the printer every printout without a dialog goes to. Unset: the
//       system's printers. Set by: nobody; tests print into PDF files.
//   qel::textprint::LineCapture (while one lives)
//       keeps the line printer's documents instead of printing. Tests only.
//   documento::definirPerguntaTipoImpressao
//       the print-format question of the receipt printing. Unset: the real
//       TfrmPergunta. Set by: nobody; tests script the answers.
//
// Dialogs and the utility library (kit/dialogs/untPergunta.h,
// util/untBiblioteca.h):
//   DefinirEditorLayoutImpressao
//       the print-format question's layout entries. Unset: they are off.
//       Set by: the quote and order printing (sales), when it is built.
//   DefinirAvisoErro
//       the box for errors the library's routines report (ValidarData).
//       Unset: the text goes to the log. Set by: app::PrepararAplicacao (start-up).
//   DefinirPastaPrograma
//       the shop folder. Unset: the working folder at start-up, as the
//       program uses it. Set by: nobody in the program; testkit::LojaTeste.
//
// Message boxes (platform/widgets/Messages.h):
//   qel::msg::setResponder
//       who answers the boxes. Unset: the real dialogs. Set by: nobody in the
//       program; tests answer through qel::msg::ScriptedAnswers.
//
// Inside sales, what the counter and the service-order form ask of forms
// built after them (sales/ServicosVenda.h, sales/os/EmissaoOS.h):
//   vendas::servicos()      .imprimirRecibo, .emitirComprovante,
//       .imprimirFichas, .imprimirCarne: the sale's printouts from the counter
//       and the closing. Unset: "Função ainda não disponível.". Set by:
//       vendas::registrarVendas (sales/impressao). Tests: restaurarServicos.
//   vendas::servicosOS()    .historico, .buscar, .imprimir, .editarRelatorio:
//       the service-order form's history, search, printout and layout editor.
//       Unset: the same notice. Set by: vendas::registrarVendas (sales/os).
//
// The logged-in user (kit/acesso/UsuarioLogado.h):
//   acesso::usuarioLogado()
//       id, name, administrator flag and the bar-code prefix every form reads.
//       Unset: nobody (id 0). Set by: the login (app/untAcesso.cpp) and the
//       main window's read of the company row; tests through
//       testkit::JanelaPrincipal::entrar.
//
// The main window (app/untPrincipal.h), not process-wide but set the same way:
//   TfrmPrincipal::login          set by app::registrarAcesso (login dialog)
//   TfrmPrincipal::registrarComando  every registrarXxx
//
// Globals made by the program's entry (src/program/main.cpp) for its whole run:
// Dados, frmPrincipal, frmSplash (until the first showing), frmPergunta and
// the choice dialog (ObterFrmMensagens).

#include "app/untPrincipal.h"
#include "kit/acesso/UsuarioLogado.h"
#include "kit/dialogs/untPergunta.h"
#include "kit/impressao/FonteRelatorio.h"
#include "kit/impressao/RelatorioBase.h"
#include "kit/search/AberturaDocumentos.h"
#include "kit/search/Cadastros.h"
#include "platform/widgets/Messages.h"
#include "sales/os/EmissaoOS.h"
#include "sales/ServicosVenda.h"
#include "util/untBiblioteca.h"
