/*
 * Runs the program's main window: builds the menu from one table, hosts the child screens in an
 * MDI area and leads the station through start, login, work and closing. The constructor makes the
 * widgets and reads the company record; the first show starts a timer whose handler opens the
 * login and prepares the devices, while Timer1 waits for the login screen to go. A menu click
 * passes through Clique, Guarda and AbrirClasse, which opens a registered dialog or MDI screen.
 * User rights are laid over the menu again when the user changes, and the side buttons are rebuilt
 * from it.
 */
#include "shell/forms/UPrincipal.h"

#include "shell/forms/DataDigitada.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UGetSerial.h"
#include "core/UPastaPrograma.h"
#include "core/UString.h"
#include "core/UValidadores.h"
#include "schema/UBackupRestore.h"
#include "schema/UBaseReferencia.h"
#include "schema/UDefTarvECF.h"
#include "schema/forms/UfrmBackupRestore.h"
#include "shell/UAtualizacao.h"
#include "shell/UConfig.h"
#include "shell/UConsultasDM1.h"
#include "shell/forms/UFormBase.h"
#include "shell/forms/CategoryButtonsEx.h"
#include "shell/forms/MainMenuEx.h"
#include "shell/forms/UControleAcessoQt.h"
#include "shell/forms/UDM1.h"
#include "shell/forms/UMDI.h"
#include "shell/forms/UfrmAcessoUsuarios.h"
#include "shell/forms/UfrmLogin.h"
#include "shell/forms/UfrmSobre.h"
#include "shell/forms/UfrmTrocarSenha.h"
#include "voza/base/Exception.h"
#include "voza/base/VOZaBase.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QScopedValueRollback>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QInputDialog>
#include <QtCore/QHash>
#include <QtWidgets/QLabel>
#include <QtWidgets/QDialog>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QMenu>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <utility>

// Set by the constructor just before FormCreate. As a guarded pointer it turns null by itself when
// the window is destroyed, which is why the factories registered below test it before they take
// the connection from it.
QPointer<TfrmPrincipal> frmPrincipal;

namespace {

// The key under which AbrirLogin registers the login screen. Timer1Timer, LoginLogout1Click and
// FormCloseQuery recognise the screen by this same text, so the login window is never mistaken for
// a work screen that blocks closing or a change of user.
const QString kLogin = QStringLiteral("TfrmLoginWindow");
// Relative to PastaPrograma. TimerInicioTimer tests that the picture exists, so a station without
// it simply keeps the plain background.
const QString kFundo = QStringLiteral("Imagens/fundo.bmp");
// The developer's address printed in the PAF-ECF identification.
const char* const kEmailDesenvolvedor = "suporte@tarv.com.br";

// Restores the normal cursor when it leaves scope.
struct TAmpulheta {
  // Qt keeps override cursors on a stack, so the push here needs exactly one pop. Doing the pop in
  // the destructor keeps the two paired when the work in between throws or returns early.
  TAmpulheta() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TAmpulheta() { QGuiApplication::restoreOverrideCursor(); }
};

// A function-local static is built at its first use, so a dialog may be registered at any time,
// even before the main window exists. The table belongs to the process and not to one window,
// hence no factory in it should hold a pointer to a window that can go.
QHash<QString, TfrmPrincipal::TFabricaModal>& Modais() {
  static QHash<QString, TfrmPrincipal::TFabricaModal> m;
  return m;
}

// The login window as a child of the main window: the login dialog inside
// a plain widget, closed (with its sub-window) when the dialog ends.
class TfrmLoginWindow : public QWidget {
 public:
  // The dialog is made non-modal and given plain widget flags, so that it is laid out inside this
  // window instead of opening as a window of its own. The callback fim receives true when the
  // program is to end and false after an accepted login. It is stored last, which is early enough
  // because the dialog can only finish later, from the event loop.
  TfrmLoginWindow(TfrmLogin::TAcoes acoes, std::function<void(bool encerrar)> fim) {
    setWindowTitle(QStringLiteral("Login"));
    auto* l = new QVBoxLayout(this);
    auto* login = new TfrmLogin(std::move(acoes), this);
    login->setModal(false);
    login->setWindowFlags(Qt::Widget);
    l->addWidget(login);
    connect(login, &QDialog::finished, this, [this, login](int r) {
      if (fTerminou) return;
      // Set before the window is closed, because closing runs closeEvent, which would otherwise
      // report a cancel as well. After an accepted login the order is: flag set, encerrar false,
      // window closed with closeEvent returning at the flag, then fim(false) once.
      fTerminou = true;
      const bool encerrar = login->EncerrarPrograma() || r != QDialog::Accepted;
      // Inside the registry's sub-window it is the sub-window that has to close, or an empty frame
      // would stay in the MDI area. The other branch serves a login window that was not put into
      // one.
      if (auto* janela = qobject_cast<QMdiSubWindow*>(parentWidget())) janela->close();
      else close();
      if (fFim) fFim(encerrar);
    });
    fFim = std::move(fim);
  }

 protected:
  // The window's own close button counts as "Cancelar".
  void closeEvent(QCloseEvent* event) override {
    // The callback is copied into a zero timer with the application as context. It therefore runs
    // after the close has been completed and does not depend on this widget still existing. The
    // flag makes sure that the end is reported once, whichever way the window goes.
    QWidget::closeEvent(event);
    if (fTerminou) return;
    fTerminou = true;
    if (fFim) QTimer::singleShot(0, qApp, [fim = fFim] { fim(true); });
  }

 private:
  std::function<void(bool encerrar)> fFim;
  bool fTerminou = false;
};

}  // namespace

// ---------------------------------------------------------------------------
// The menu tree

const std::vector<TEntradaMenu>& EntradasMenu() {
  // Columns: level, caption, object name, class to open, modal, hidden. Rows are in depth-first
  // order and a parent must come right before its children, with levels 0 to 2, since CriarMenu
  // keeps just one current parent per level. Object names must be unique and are compared
  // literally in Clique, Guarda and AplicarDireitos, odd spellings such as "okenCliente1"
  // included, so a rename has to be made in those places too. The table is static because
  // fEntradas and the click handlers keep the addresses of its rows.
  static const std::vector<TEntradaMenu> m = {
      {0, "Acesso", "Acesso1", "", false, false},
      {1, "Acesso", "Acesso", "", false, false},
      {1, "Setores", "Setores", "TlstSetores", false, false},
      {1, "Setores por Operador", "SetoresporOperador", "TlstOperadores", false, false},
      {1, "Trocar Senha", "TrocarSenha", "", false, false},
      {1, "Login / Logout", "LoginLogout1", "", false, false},
      {1, "Token Cliente", "okenCliente1", "", false, false},
      {1, "Token Desconto", "okenDesconto1", "", false, false},
      {1, "Fechar", "Sair", "", false, false},

      {0, "Cadastro", "Cadastro1", "", false, false},
      {1, "Locais de Estocagem", "Estoques1", "TlstEstoques", false, false},
      {1, "Classificações", "Classificaes1", "TlstClassificacao", false, false},
      {1, "Faixa de Preços", "FaixadePreos1", "TlstFaixaPreco", false, false},
      {1, "Pessoas", "Pessoas1", "TlstPessoas", false, false},
      {1, "Mala Direta", "MalaDireta1", "TlstMontaMalaDireta", false, false},
      {1, "Categorias", "Categorias1", "TlstCategorias", false, false},
      {1, "Grupo de Produtos", "GrupodeProdutos1", "TlstGrupoProdutos", false, false},
      {1, "Marcas", "Marcas1", "TlstMarcas", false, false},
      {1, "Tabela de Preços", "abeladePreos1", "TlstTabelaPrecos", false, false},
      {1, "CNAEs", "CNAEs1", "TlstCnae", false, false},
      {1, "CPS", "CPS1", "TlstCps", false, false},
      {1, "Produtos", "Produtos1", "TlstProtudos", false, false},
      {1, "Aliquotas", "Aliquotas1", "TlstAliquotas", false, false},
      {1, "Tipos de PG", "iposdePG1", "TlstTipoPg", false, false},
      {1, "Balanças", "Balanas1", "", false, false},
      {2, "Geração de arquivos", "Geraodearquivos1", "TfrmGerarArquivos", true, false},
      {1, "Terminal de Consulta", "erminaldeConsulta1", "", false, false},
      {2, "Gertec", "Gertec1", "", false, false},
      {1, "Relatórios", "Relatrios1", "", false, false},
      {2, "Ficha do Cliente", "FichadoCliente1", "TrptFichaCliente", false, false},
      {2, "Cliente por Classificação", "ClienteporClassificao1", "TrptClienteClassificacao", false, false},
      {2, "Produtos por Fornecedor", "ProdutosporFornecedor1", "TrptProdutoFornecedor", false, false},
      {2, "Produtos por Tributação", "ProdutosporTributao1", "TrptProdutosTributacao", false, false},
      {2, "Relação Simples de Produtos", "RelaoSimplesdeProdutos1", "TrptRelacaoSimplesProduto", false, false},
      {2, "Percentual de Clientes por Contador/Credenciada", "PercentualdeClientesporContadorCredenciada1",
       "TrptClienteporContador", false, false},
      {2, "Preços por Produto", "PreosporProduto1", "TrptPrecosPorProduto", false, false},
      {2, "Composição", "Composio1", "TrptComposicao", false, false},
      {2, "Pontuacao Fidelidade", "PontuacaoFidelidade1", "TrptPontuacaoClientes", false, false},
      {2, "Mala Direta", "MalaDireta2", "TrptMalaDireta", false, false},

      {0, "Processos", "Processos1", "", false, false},
      {1, "Processos Base", "ProcessosBase1", "TlstProcessosBase", false, false},
      {1, "Processos", "Processos2", "TlstCriaProcessos", false, false},
      {1, "Manutenção de Processos", "ManutenodeProcessos1", "TfrmManutencaoProcessos", false, false},
      {1, "Conferência de Processos", "ConfernciadeProcessos1", "TfrmManutencaoProcessos", false, false},
      {1, "Criação Rápida de Processos", "CriaoRpidadeProcessos1", "TfmdCriaProcessos", false, false},
      {1, "Relatório", "Relatrio1", "", false, false},
      {2, "Processos", "Processos3", "TrptProcessos", false, false},
      {2, "Processos por Proprietários", "ProcessosporProprietrios1", "TrptProcessosPorProprietario", false, false},

      {0, "Almoxarifado", "Almoxarifado1", "", false, false},
      {1, "Solicitação USO/CONSUMO", "SolicitaoUSOCONSUMO1", "TlstSolicitacao", false, false},
      {1, "Autorização Solicitação", "AutorizaoSolicitao1", "TfrmSocilitacaoAutorizacao", false, false},
      {1, "Relatórios", "Relatrios3", "", false, false},
      {2, "Saída por Setor", "SadaporSeto1", "TrptAlmoxarifado", false, false},

      {0, "Vendas", "Vendas1", "", false, false},
      {1, "Pesquisa de Produtos", "PesquisadeProdutos1", "TfrmPesquisaProduto", false, false},
      {1, "Pedidos", "Pedidos1", "TlstVendas", false, false},
      {1, "Venda Direta", "VendaDireta1", "TfmdVendas", false, false},
      {1, "Venda Balcão", "VendaBalcao1", "TfrmVendaBalcao", false, false},
      {1, "Cupom Automático", "CupomAutomtico1", "TfrmCupomAutomatico", true, false},
      {1, "Recarga", "Recarga1", "", false, false},
      {2, "Venda", "Venda1", "TfrmOperadoras", false, false},
      {2, "Pendentes", "Pendentes1", "TfrmListaPendentes", false, false},
      {1, "Editar Contrato", "EditarContrato1", "TfrmTextoContrato", false, false},
      {1, "Prospecção", "Prospeco1", "TlstProspeccao", false, false},
      {1, "Transmitir VFP-e", "ransmitirVFPe1", "TfrmEnviaVFPe", true, false},
      {1, "Relatórios", "Relatrios2", "", false, false},
      {2, "Vendas no Período", "VendasnoPerodo1", "TrptVendasPeriodo", false, false},
      {2, "Ganho por Venda", "GanhoporVenda1", "TrptGanhoPorVenda", false, false},
      {2, "Vendas por Produto", "VendasporProduto1", "TrptProdutosVenda", false, false},
      {2, "Dez Mais Produtos Vendidos", "DezMaisProdutosVendirdos1", "TrptDezMaisProdutosVendidos", false, false},
      {2, "Dez Melhores Cliente em Vendas", "DezMelhoresClienteemVendas1", "TrptDezMelhoresClientesVendas", false,
       false},
      {2, "Percentual de Vendas por Vendedor", "PercentualdeVendasporVendedor1", "TrptVendasporVendedor", false,
       false},
      {2, "Produtos Vendidos por Dia", "ProdutosVendidosporDia1", "TrptVendasnoDiaProdutos", false, false},
      {2, "Bonificação", "Bonificacao1", "TrptBonificacao", false, false},
      {2, "Serviços emitidos no dia", "ServicosEmitidosNoDia1", "TrptServicosEmitidosNoDia", false, false},
      {2, "Prospecção", "Prospeco2", "TrptProspeccao", false, false},
      {2, "Mapa de Vendas", "MapadeVendas1", "TfrmMapaVenda", false, false},
      {2, "Indicador de Prospecção", "IndicadordeProspeco1", "TfrmIndicadorProspeccao", false, false},
      {2, "Curva ABC da Venda", "CurvaABCdaVenda1", "TrptCurvaABCVenda", false, false},

      {0, "Rota", "Rota1", "", false, false},
      {1, "Cadastro de Rotas", "CadastrodeRotas1", "TlstRotas", false, false},
      {1, "Entregas", "Entregas1", "TlstEntrega", false, false},
      {1, "Controle de entregas", "ControleDeEntregas1", "TfrmControle", false, false},
      {1, "Imprimir Rota", "ImprimirRota1", "TrptComprovanteEntregaParcial", false, false},

      {0, "Serviço", "Servico1", "", false, false},
      {1, "Entrada de Serviços", "EntradaDeServicos1", "TlstServicos", false, false},
      {1, "Saída de Serviços", "SaidaDeServicos1", "TlstServicos", false, false},
      {1, "Arquivos de Serviços", "ArquivosDeServicos1", "TfrmNfse", false, false},

      {0, "Estoque", "Estoque1", "", false, false},
      {1, "Entrada no Estoque", "EntradanoEstoque1", "TlstMovimentacaoNFe", false, false},
      {1, "Saída no Estoque", "SadanoEstoqu1", "TlstMovimentacaoNFe", false, false},
      {1, "Englobamento", "Englobamento1", "TfrmEmglobamento", false, false},
      {1, "NF de Retorno", "NFdeRetorno1", "TfrmNotaRetorno", true, false},
      {1, "Manifesto Eletrônico", "ManifestoEletrnico1", "TlstManifesto", false, false},
      {1, "Devolução", "Devoluo1", "TfrmDevolucao", false, false},
      {1, "Importar XML's", "ImportarXMLs1", "TfrmImportarXML", false, false},
      {1, "Prémios", "Premios1", "TfrmTrocaPontos", false, false},
      {1, "Pedidos de Compras", "PedidosdeCompras1", "TlstCompras", false, false},
      {1, "Transferência entre Lojas", "ransfernciaentreLojas1", "", false, false},
      {2, "Entradas", "Entradas1", "TlstTransferenciaLoja", false, false},
      {2, "Saídas", "Sadas1", "TlstTransferenciaLoja", false, false},
      {1, "Ajuste", "Ajuste1", "TfrmAjuste", false, false},
      {1, "Perdas e Danos", "PerdaseDanos1", "TfrmAvaria", false, false},
      {1, "Etiquetas", "Etiquetas1", "TrptEtiqueta", false, false},
      {1, "Base NF", "BaseNF1", "", false, false},
      {2, "Natureza de Operação", "NaturezadeOperao1", "TlstNaturezaOperacao", false, false},
      {2, "NCM's", "NCMs1", "TlstNCM", false, false},
      {2, "CFOP's", "CFOPs1", "TlstCFOP", false, false},
      {2, "AIDF's", "AIDFs1", "TlstAIDF", false, false},
      {1, "Exportar Arquivos", "ExportarArquivos1", "", false, false},
      {2, "Fortes", "Fortes1", "TfrmFortes", false, false},
      {2, "EFD/SINTEGRA", "EfdSontegra1", "TfrmSped", false, false},
      {1, "Conciliação de Dados", "ConciliaodeDados1", "TfrmConciliacaoDados", true, false},
      {1, "Movimentação dos Produtos", "MovimentacaoDosProdutos1", "TfrmMovimentacaoProduto", false, false},
      {1, "Relatórios", "Relatrios4", "", false, false},
      {2, "Estoque", "Estoque2", "TrptEstoque", false, false},
      {2, "Estoque por local", "EstoquePorLocal1", "TrptEstoquePorLocal", false, true},
      {2, "Curva ABC do estoque", "CurvaAbcEstoque1", "TrptCurvaAbcEstoque", false, false},
      {2, "Inventário", "Inventrio1", "TrptInventario", false, false},
      {2, "Movimentação Analítica", "MovimentaoAnaltica1", "TrptMovimentacaoAnalitico", false, false},
      {2, "Detalhes da Venda", "DetalhesdaVenda1", "TrptDetalhesDaVenda", false, false},
      {2, "Romaneio", "Romaneio1", "TrptRomaneio", false, false},
      {2, "Produtos à baixo do Estoque Mínimo", "ProdutosbaixodoEstoqueMnimo1", "TrptProdutoEstoqueMinimo", false,
       false},
      {2, "Lista de Pedidos de Compras", "ListadePedidosdeCompras1", "TrptCompras", false, false},
      {2, "Entrada e Saída de Produtos", "EntradaeSadadeProdutos1", "TrptEntradaSaidaProdutos", false, false},
      {2, "Histórico de transferencia", "HistoricoTransferencia1", "TrptHistoricoTransferencia", false, false},
      {2, "Tributação PIS\\COFINS", "ributaoPISCOFINS1", "TrptTributacaoPisCofins", false, false},
      {2, "Total por CFOP", "otalporCFOP1", "TrptTotalPorCFOP", false, false},
      {2, "Total por CST", "otalporCST1", "TrptTotalPorCST", false, false},
      {2, "Reduções Z", "ReduesZ1", "TrptReducoesZ", false, false},
      {2, "Espelho MFD", "EspelhoMFD1", "TrptMFD", true, false},
      {2, "Anexo DIEF", "AnexoDIEF1", "TrptAnexoDIEF", true, false},
      {2, "Arquivo TDM", "ArquivoTDM1", "TfrmArqTDM", true, false},

      {0, "Financeiro", "Financeiro1", "", false, false},
      {1, "Contas a &Pagar", "ContasaPagar1", "TlstContas", false, false},
      {1, "Contas a &Receber", "ContasaReceber1", "TlstContas", false, false},
      {1, "Baixa por retorno bancário", "Baixaporretornobancrio1", "TfrmRetornoBancario", false, false},
      {1, "Livro Caixa", "LivroCaixa1", "TlstLivroCaixa", false, false},
      {1, "DRG", "DRG1", "TfrmDRG", false, false},
      {1, "DRE", "DRE1", "TfrmDRE", false, false},
      {1, "Cheques", "Cheques1", "TlstCheques", false, false},
      {1, "Gerar Comissão", "GerarComisso1", "TfrmGerarComissao", false, false},
      {1, "Renegociação", "Renegociao1", "TfrmRenegociacao", false, false},
      {1, "Gerar Mensalidade", "Gera1", "TfrmGeracaoMensalidade", true, false},
      {1, "Múltiplos Recebimentos", "MultiplosRecebimentos1", "TfrmCreditoDebito", false, false},
      {1, "Banco de Horas", "BancodeHoras1", "TlstBancoHoras", false, false},
      {1, "Controle do Caixa", "ControledoCaixa1", "TfrmControleCaixa", false, false},
      {1, "Base", "Base1", "", false, false},
      {2, "Caixas", "Caixas1", "TlstCaixas", false, false},
      {2, "Plano de Vendas", "PlanodeVendas1", "TlstPlanoVendas", false, false},
      {2, "Plano de Contas do Caixa", "PlanodeContasdoCaixa1", "TlstContasCaixa", false, false},
      {2, "Centro de Custo", "CentrodeCusto1", "TlstCentroCusto", false, false},
      {1, "Relatórios", "Relatrios5", "", false, false},
      {2, "A Receber", "AReceber1", "TrptContas", false, false},
      {2, "A Receber(Cobrança)", "ContasaReceberCobrana1", "TrptCobranca", false, false},
      {2, "Recebidas", "Recebidas1", "TrptContas", false, false},
      {2, "A Pagar", "APagar1", "TrptContas", false, false},
      {2, "Pagas", "Pagas1", "TrptContas", false, false},
      {2, "Cheques", "Cheques2", "TrptCheques", false, false},
      {2, "Posição dos Cheques", "PosiodosCheques1", "TrptPosicaoCheques", false, false},
      {2, "Valores por forma de pagamento", "Valoresporformadepagamento1", "TrptValorPorTipoPg", false, false},
      {2, "Fluxo do Caixa", "FluxodoCaixaPlanilha1", "TfrmFluxoCaixa", false, false},
      {2, "Posição das contas do Caixa", "PosiodascontasdoCaixa1", "TrptPlanoContasCaixa", false, false},
      {2, "Dez Melhores Cliente em Pagamento", "DezMelhoresClienteemPagamento1", "TrptDezMelhoresClientesContas",
       false, false},
      {2, "Percentual de Pagamento em Dia/Atrasado", "Percentual1", "TrptRecebimentoDiaAtrazado", false, false},
      {2, "Final do Contrato", "ParcelasemAberto1", "TrptParcelasEmAberto", false, false},
      {2, "Contra Cheque", "ContraCheque1", "TrptContraCheque", false, false},
      {2, "Detalhes da Conta", "DetalhesdaConta1", "TrptDetalhesdaConta", false, false},
      {2, "Custo por Veículo", "CustoporVeculo1", "TrptCustoVeiculo", false, false},
      {2, "Fechamento do Caixa", "FechamentoCaixa1", "TrptFechamentoCaixa", false, true},
      {2, "Comparativo entre Contas", "ComparativoentreContas1", "TfrmComparativoContas", false, false},
      {2, "Comparativo entre Recebido e Pago", "ComparativoentreRecebidoePago1", "TfrmComparativoRecebidoPago",
       false, false},

      {0, "MENU FISCAL", "MenuFiscal1", "", false, false},
      {1, "LX", "LX1", "", false, false},
      {1, "LMF", "LMF1", "TfrmLMF", true, false},
      {1, "Arq. MF", "ArqMF1", "TfrmArqMF", true, false},
      {1, "Arq. MFD", "ArqMFD1", "TrptMFD", true, false},
      {1, "Relatório de Encerrantes", "RelatriodeEncerrantes1", "", false, false},
      {1, "Transf. Mesas", "ransfMesas1", "", false, false},
      {1, "Identificação do PAF-ECF", "IdentificaodoPAFECF1", "", false, false},
      {1, "Abastecimentos Pendentes", "AbastecimentosPendentes1", "", false, false},
      {1, "Vendas do Período", "VendasdoPerodo1", "", false, false},
      {1, "Tab. Índice Técnico Produção", "abndiceTcnicoProduo1", "", false, false},
      {1, "Parâmetros de Configuração", "ParmetrosdeConfigurao1", "", false, false},
      {1, "Registros do PAF-ECF", "RegistrosdoPAFECF1", "", false, false},
      {2, "ESTOQUE TOTAL", "ESTOQUETOTAL1", "", false, false},
      {2, "ESTOQUE PARCIAL", "ESTOQUEPARCIAL1", "TrptEstoqueParcial", true, false},

      {0, "SAT/MFe", "SAT1", "", false, false},
      {1, "Atualizar SAT/MFe", "AtualizarSAT1", "", false, false},
      {1, "Extrair Logs", "ExtrairLogs1", "", false, false},
      {1, "Comunicar Certificado", "ComunicarCertificado1", "", false, false},
      {1, "Bloquear", "Bloquear1", "", false, false},
      {1, "Desbloquear", "Desbloquear1", "", false, false},
      {1, "Consultar Status Operacional", "ConsultarStatusOperacional1", "", false, false},
      {1, "Consultar SAT/MFe", "ConsultarSATMFe1", "", false, false},
      {1, "Teste Fim a Fim", "esteFimaFim1", "", false, false},

      {0, "Manutenção", "Manuteno1", "", false, false},
      {1, "Atualizar Sistema", "AtualizarSistema1", "", false, false},
      {1, "Configurações Livres", "ConfiguraesLivres1", "TfrmConfiguracoesLivres", false, false},
      {1, "Configurações", "Configuraes1", "TfrmConfiguracoes", false, false},
      {1, "Nova Empresa", "NovaEmpresa1", "", false, false},
      {1, "Backup", "Backup1", "TfrmBackup", true, false},
      {1, "Restore", "Restore1", "TfrmRestore", false, false},
      {1, "Sobre", "Sobre1", "TfrmSobre", true, false},
  };
  return m;
}

// One set of optional hooks for the whole process, through which other subsystems supply the
// internet check, SAT, TEF, the fiscal printer and menu actions. An unset hook means that the
// feature is absent, so test a hook before calling it, as the code below does.
TIntegracoesPrincipal& Integracoes() {
  static TIntegracoesPrincipal i;
  return i;
}

namespace {

// Stands in when no printer is installed. Its neutral answers (false, 0, an invalid date, an empty
// text) let callers of ECFVenda ask about coupons and numbers without testing for null first.
class TECFVendaNula final : public IECFVenda {
 public:
  bool CancelaCupomFiscal() override { return false; }
  bool CupomFiscalAberto() override { return false; }
  int GetCOOAtual() override { return 0; }
  int GetCCF() override { return 0; }
  int GetCOOCuponCancelavel() override { return 0; }
  QDate GetDataUltMovimento() override { return {}; }
  QTime GetHoraUltMovimento() override { return {}; }
  bool LeituraXPendente() override { return false; }
  std::int64_t IdECF() override { return 0; }
  QString NumFabricacao() override { return {}; }
};

// The installed printer (null: none).
std::unique_ptr<IECFVenda>& ECFVendaInstalada() {
  // Kept inside a function so that it exists whenever DefinirECFVenda or ECFVenda is first called,
  // independent of the order in which source files are initialised.
  static std::unique_ptr<IECFVenda> e;
  return e;
}

}  // namespace

// Installs the new printer and hands the previous one to the caller, who then owns it; if the
// result is dropped, the previous one is destroyed on the spot. Passing null removes the printer,
// after which ECFVenda answers with the neutral object. A reference taken from ECFVenda earlier
// lasts only as long as the object it names.
std::unique_ptr<IECFVenda> DefinirECFVenda(std::unique_ptr<IECFVenda> ecf) {
  return std::exchange(ECFVendaInstalada(), std::move(ecf));
}

// Looks the printer up at each call, so ask again instead of keeping the reference across a call
// of DefinirECFVenda.
IECFVenda& ECFVenda() {
  static TECFVendaNula nula;
  return ECFVendaInstalada() ? *ECFVendaInstalada() : nula;
}

// A second registration under the same class replaces the first. The window's constructor tests
// ModalRegistrado before it adds its own dialogs, so a factory registered earlier by someone else
// is kept.
void TfrmPrincipal::RegistrarModal(const QString& classe, TFabricaModal fabrica) {
  Modais().insert(classe, std::move(fabrica));
}

bool TfrmPrincipal::ModalRegistrado(const QString& classe) { return Modais().contains(classe); }

// An unknown class yields an empty function and thus null; a factory may also return null itself,
// as the one of TfrmBackup does when there is no main window. The caller owns the dialog even
// though it has a parent: deleting it first takes it out of the parent's children, so it is not
// deleted twice.
std::unique_ptr<QDialog> TfrmPrincipal::CriarModal(const QString& classe, QWidget* pai) {
  const TFabricaModal f = Modais().value(classe);
  return f ? std::unique_ptr<QDialog>(f(pai)) : nullptr;
}

// The controls of other screens that are rights of their own (form, control, caption).
const std::vector<std::array<const char*, 3>>& DireitosDeControles() {
  // Form names are written without the leading T of the class names in the menu table. The
  // constructor passes each row to UserControl1, which identifies a right by form and control, so
  // a renamed control needs its row changed as well. The first two columns are read as Latin-1 and
  // the caption as UTF-8; accents therefore belong only in the caption.
  static const std::vector<std::array<const char*, 3>> d = {
      {"fchOperadores", "BtnOk", "Salvar"},
      {"rptVendasPeriodo", "btnVendedor", "Vendedor"},
      {"fchAIDF", "BtnOk", "Salvar"},
      {"fchCaixas", "BtnOk", "Salvar"},
      {"fchCFOP", "BtnOk", "Salvar"},
      {"fchCheques", "BtnOk", "Salvar"},
      {"fchClassificacao", "BtnOk", "Salvar"},
      {"fchComposicao", "BtnOk", "Salvar"},
      {"fchContasCaixa", "BtnOk", "Salvar"},
      {"fchEstoque", "BtnOk", "Salvar"},
      {"fchGrupoProdutos", "BtnOk", "Salvar"},
      {"fchNaturezaOperacao", "BtnOk", "Salvar"},
      {"fchNCM", "BtnOk", "Salvar"},
      {"fchPlanoVendas", "BtnOk", "Salvar"},
      {"fchRotas", "BtnOk", "Salvar"},
      {"fchSetores", "BtnOk", "Salvar"},
      {"fchTabelasPrecos", "BtnOk", "Salvar"},
      {"fchTipoPg", "BtnOk", "Salvar"},
      {"fchDescriminacao", "BtnOk", "Salvar"},
      {"fchMesasContas", "BtnOk", "Salvar"},
      {"fchFornecedorProduto", "BtnOk", "Salvar"},
      {"fchCompras", "BtnOk", "Salvar"},
      {"fchConhecimentoTransporte", "BtnOk", "Salvar"},
      {"fchProspeccao", "BtnOk", "Salvar"},
      {"fchBancoHoras", "BtnOk", "Salvar"},
      {"fchCentroCusto", "BtnOk", "Salvar"},
      {"fchMaquinetaPOS", "BtnOk", "Salvar"},
      {"fchAliquotas", "BtnOk", "Salvar"},
      {"fchCategorias", "BtnOk", "Salvar"},
      {"fchCodigoBarras", "BtnOk", "Salvar"},
      {"fchMarcas", "BtnOk", "Salvar"},
      {"lstAIDF", "BtnAdd", "Adicionar"},
      {"lstAIDF", "BtnEdit", "Editar"},
      {"lstAIDF", "BtnDelete", "Apagar"},
      {"lstCFOP", "BtnAdd", "Adicionar"},
      {"lstCFOP", "BtnEdit", "Editar"},
      {"lstCFOP", "BtnDelete", "Apagar"},
      {"lstCheques", "BtnAdd", "Adicionar"},
      {"lstCheques", "BtnEdit", "Editar"},
      {"lstCheques", "BtnDelete", "Apagar"},
      {"lstClassificacao", "BtnAdd", "Adicionar"},
      {"lstClassificacao", "BtnEdit", "Editar"},
      {"lstClassificacao", "BtnDelete", "Apagar"},
      {"lstOperadores", "BtnAdd", "Adicionar"},
      {"lstOperadores", "BtnEdit", "Editar"},
      {"lstOperadores", "BtnDelete", "Apagar"},
      {"lstPlanoVendas", "BtnAdd", "Adicionar"},
      {"lstPlanoVendas", "BtnEdit", "Editar"},
      {"lstPlanoVendas", "BtnDelete", "Apagar"},
      {"lstSetores", "BtnAdd", "Adicionar"},
      {"lstSetores", "BtnEdit", "Editar"},
      {"lstSetores", "BtnDelete", "Apagar"},
      {"lstSolicitacao", "BtnAdd", "Adicionar"},
      {"lstSolicitacao", "BtnEdit", "Editar"},
      {"lstSolicitacao", "BtnDelete", "Apagar"},
      {"lstDescriminacao", "BtnAdd", "Adicionar"},
      {"lstDescriminacao", "BtnEdit", "Editar"},
      {"lstDescriminacao", "BtnDelete", "Apagar"},
      {"lstFornecedorProduto", "BtnAdd", "Adicionar"},
      {"lstFornecedorProduto", "BtnEdit", "Editar"},
      {"lstFornecedorProduto", "BtnDelete", "Apagar"},
      {"lstCompras", "BtnAdd", "Adicionar"},
      {"lstCompras", "BtnEdit", "Editar"},
      {"lstCompras", "BtnDelete", "Apagar"},
      {"lstConhecimentoTransporte", "BtnAdd", "Adicionar"},
      {"lstConhecimentoTransporte", "BtnEdit", "Editar"},
      {"lstConhecimentoTransporte", "BtnDelete", "Apagar"},
      {"lstProcessosBase", "BtnAdd", "Adicionar"},
      {"lstProcessosBase", "BtnEdit", "Editar"},
      {"lstProcessosBase", "BtnDelete", "Apagar"},
      {"lstCriaProcessos", "BtnAdd", "Adicionar"},
      {"lstCriaProcessos", "BtnEdit", "Editar"},
      {"lstCriaProcessos", "BtnDelete", "Apagar"},
      {"lstBancoHoras", "BtnAdd", "Adicionar"},
      {"lstBancoHoras", "BtnEdit", "Editar"},
      {"lstBancoHoras", "BtnDelete", "Apagar"},
      {"lstCentroCusto", "BtnAdd", "Adicionar"},
      {"lstCentroCusto", "BtnEdit", "Editar"},
      {"lstCentroCusto", "BtnDelete", "Apagar"},
      {"lstMaquinetaPOS", "BtnAdd", "Adicionar"},
      {"lstMaquinetaPOS", "BtnEdit", "Editar"},
      {"lstMaquinetaPOS", "BtnDelete", "Apagar"},
      {"lstCategorias", "BtnAdd", "Adicionar"},
      {"lstCategorias", "BtnEdit", "Editar"},
      {"lstCategorias", "BtnDelete", "Apagar"},
      {"lstMarcas", "BtnAdd", "Adicionar"},
      {"lstMarcas", "BtnEdit", "Editar"},
      {"lstMarcas", "BtnDelete", "Apagar"},
      {"fchEntrega", "BtnOk", "Salvar Item"},
      {"fchMovimentacaoNFe", "BtnOk", "Salvar Item"},
      {"lstEstoques", "BtnAdd", "Adicionar"},
      {"lstEstoques", "BtnEdit", "Editar"},
      {"lstEstoques", "BtnDelete", "Apagar"},
      {"lstEstoques", "BitBtn1", "Tranferência de Estoque"},
      {"lstTabelaPrecos", "BtnAdd", "Adicionar"},
      {"lstTabelaPrecos", "BtnEdit", "Editar"},
      {"lstTabelaPrecos", "BtnDelete", "Apagar"},
      {"lstTabelaPrecos", "Button1", "Ajuste por Tabela"},
      {"frmSocilitacaoAutorizacao", "BitBtn2", "Autorizar Solicitação"},
      {"frmSocilitacaoAutorizacao", "BitBtn3", "Negar Solicitação"},
      {"frmSocilitacaoAutorizacao", "BitBtn4", "Cancelar Solicitação"},
      {"frmSocilitacaoAutorizacao", "BitBtn5", "Negar Item Solicitação"},
      {"frmSocilitacaoAutorizacao", "BitBtn6", "Autorizar Item Solicitação"},
      {"frmSocilitacaoAutorizacao", "btnAlterarQtde", "Alterar Qtde de Item Solicitação"},
      {"lstGrupoProdutos", "BtnAdd", "Adicionar"},
      {"lstGrupoProdutos", "BtnEdit", "Editar"},
      {"lstGrupoProdutos", "BtnDelete", "Apagar"},
      {"lstGrupoProdutos", "Button1", "Ajuste por Grupo"},
      {"fmdMovimentacaoNFe", "BtnAdd", "Adicionar Item"},
      {"fmdMovimentacaoNFe", "BtnEdit", "Editar Item"},
      {"fmdMovimentacaoNFe", "BtnDelete", "Apagar Item"},
      {"fmdMovimentacaoNFe", "BtnOk", "Salvar"},
      {"fmdMovimentacaoNFe", "btnNFe", "Gerar NFe"},
      {"rptEtiqueta", "BitBtn1", "Configurar Etiqueta"},
      {"fchSolicitacao", "BtnOk", "Salvar Item"},
      {"fmdSolicitacao", "BtnAdd", "Adicionar Item"},
      {"fmdSolicitacao", "BtnEdit", "Editar Item"},
      {"fmdSolicitacao", "BtnDelete", "Apagar Item"},
      {"fmdSolicitacao", "BtnOk", "Salvar"},
      {"lstContas", "BtnAdd", "Adicionar"},
      {"lstContas", "BtnEdit", "Editar"},
      {"lstContas", "BtnDelete", "Apagar"},
      {"lstContas", "btnLancar", "Lançar (F4)"},
      {"lstContas", "btnBaixar", "Baixar (F5)"},
      {"lstContas", "btnEstornar", "Estornar (F6)"},
      {"lstContas", "btnBoleto", "Gerar Boleto"},
      {"lstContas", "btnCancelar", "Cancelar (F7)"},
      {"lstContas", "btnPagarCredito", "Baixar com Créd."},
      {"lstContas", "BitBtn1", "Alt. Adicionais"},
      {"lstCaixas", "BtnAdd", "Adicionar"},
      {"lstCaixas", "BtnEdit", "Editar"},
      {"lstCaixas", "BtnDelete", "Apagar"},
      {"lstCaixas", "Acessoaocaixa1", "Acesso ao Caixa"},
      {"fmdCompras", "BtnAdd", "Adicionar"},
      {"fmdCompras", "BtnEdit", "Editar"},
      {"fmdCompras", "BtnDelete", "Apagar"},
      {"fmdCompras", "BtnOk", "Salvar"},
      {"rptVendasPeriodo", "btnVendedor", "Selecionar Vendedor"},
      {"lstServicos", "BtnAdd", "Adicionar"},
      {"lstServicos", "BtnEdit", "Editar"},
      {"lstServicos", "BtnDelete", "Apagar"},
      {"lstServicos", "BtnOk", "Sair"},
      {"fchServicos", "BtnOk", "Salvar Item"},
      {"fmdServicos", "BtnAdd", "Adicionar Item"},
      {"fmdServicos", "BtnEdit", "Editar Item"},
      {"fmdServicos", "BtnDelete", "Apagar Item"},
      {"fmdServicos", "BtnOk", "Salvar"},
      {"fchPessoas", "BtnOk", "Salvar"},
      {"fchPessoas", "tsFuncionario", "Funcionário"},
      {"fchPessoas", "tsCreditos", "Créditos"},
      {"lstLivroCaixa", "BtnAdd", "Adicionar"},
      {"lstLivroCaixa", "BtnEdit", "Editar"},
      {"lstLivroCaixa", "BtnDelete", "Apagar"},
      {"lstLivroCaixa", "BtnPrint", "Imprimir"},
      {"lstLivroCaixa", "btnTransferencia", "Transferência"},
      {"lstLivroCaixa", "edtBaixa", "Baixa de Contas"},
      {"fchCnae", "BtnOk", "Salvar"},
      {"fchCnae", "BtnCancel", "Cancelar"},
      {"lstManifesto", "BtnAdd", "Adicionar"},
      {"lstManifesto", "BtnEdit", "Editar"},
      {"lstManifesto", "BtnDelete", "Apagar"},
      {"lstManifesto", "btnMDFe", "Gerar MDFe"},
      {"lstManifesto", "BitBtn4", "Encerrar MDFe"},
      {"lstManifesto", "BitBtn2", "Cancelar MDFe"},
      {"fmdManifesto", "BtnOk", "Salvar"},
      {"fmdManifesto", "btnMDFe", "Gerar MDFe"},
      {"fchCidadeManifesto", "BtnOk", "Salvar Cidade"},
      {"fchPercuso", "BtnOk", "Salvar Percurso"},
      {"fchLacreManifesto", "BtnOk", "Salvar Lacre"},
      {"fchVeiculoReboque", "BtnOk", "Salvar Reboque"},
      {"fchValePedagio", "BtnOk", "Salvar Pedágio"},
      {"fchNFeManifesto", "BtnOk", "Salvar NFe"},
      {"fchUnidTransp", "BtnOk", "Salvar Unidade de Transporte"},
      {"fchMotorista", "BtnOk", "Salvar Motorista"},
      {"lstTransferenciaLoja", "BtnAdd", "Adicionar"},
      {"lstTransferenciaLoja", "BtnEdit", "Editar"},
      {"lstTransferenciaLoja", "BtnDelete", "Apagar"},
      {"lstTransferenciaLoja", "btnImport", "Importar/Exportar"},
      {"fmdTransferenciaLoja", "BitBtn1", "Adicionar Item"},
      {"fmdTransferenciaLoja", "BitBtn3", "Editar Item"},
      {"fmdTransferenciaLoja", "BitBtn2", "Apagar Item"},
      {"fmdTransferenciaLoja", "BitBtn4", "Salvar"},
      {"fmdTransferenciaLoja", "BtnOk", "Exportar"},
      {"fchTransferenciaLoja", "BtnOk", "Salvar Item"},
      {"fmdProducao", "BtnAdd", "Adicionar"},
      {"fmdProducao", "BtnEdit", "Editar"},
      {"fmdProducao", "BtnDelete", "Apagar"},
      {"fmdProducao", "BtnOk", "Salvar"},
      {"frmBaixa", "BtnOk", "Baixar"},
      {"frmBaixa", "edtHistorico", "Editar Historico"},
      {"frmBaixa", "dtpPago", "Dt. de pagamento"},
      {"frmBaixa", "edtValDesconto", "Desconto"},
      {"frmBaixa", "edtValMulta", "Multa"},
      {"frmBaixa", "edtValJuros", "Juros"},
      {"fchContas", "BtnOk", "Salvar"},
      {"fchContas", "btnCliente", "Pessoa"},
      {"fchContas", "cbContaCaixa", "Conta do caixa"},
      {"fchContas", "cbTipoPg", "Forma de pagamento"},
      {"fchContas", "dbeParcela", "Parcela"},
      {"fchContas", "dbeQtdeParcelas", "Qtde. parcelas"},
      {"fchContas", "dbeValor", "Valor"},
      {"fchContas", "dbeDtLancamento", "Dt. Lançamento"},
      {"fchContas", "dbeDtVencimento", "Dt. Vencimento"},
      {"fchContas", "dbeDesconto", "Desconto"},
      {"fchContas", "dbeMulta", "Multa"},
      {"fchContas", "dbeJuros", "Juros"},
      {"fchContas", "dbeHistorico", "Histórico"},
      {"fchContas", "btnRecalcularValor", "Recalcular Valor"},
      {"fchLivroCaixa", "BtnOk", "Salvar"},
      {"fchLivroCaixa", "DBEditEx1", "Dt. Lançamento"},
      {"lstVendas", "BtnAdd", "Adicionar"},
      {"lstVendas", "BtnEdit", "Editar"},
      {"lstVendas", "BtnDelete", "Apagar"},
      {"lstVendas", "btnCarne", "Gerar Carnê"},
      {"lstVendas", "btnBoleto", "Gerar Boletos"},
      {"lstVendas", "btnDetal", "Ganho por Venda"},
      {"lstVendas", "btnClentes", "Filtar por Vendedor"},
      {"lstVendas", "btnCancelar", "Cancelar (F7)"},
      {"lstVendas", "btnReabrir", "Reabrir (F8)"},
      {"lstProspeccao", "btnClentes", "Selecionar Vendedor"},
      {"rptProspeccao", "btnVendedor", "Selecionar Vendedor"},
      {"fchCriaProcessos", "BtnOk", "Salvar"},
      {"fchCriaProcessos", "btnSelecionarDescricao", "Selecionar Processos Base"},
      {"fchCriaProcessos", "sePraso", "Alterar Prazo"},
      {"fchProcessosBase", "BtnOk", "Salvar"},
      {"fchProcessosBase", "sePraso", "Alterar Prazo"},
      {"frmManutencaoProcessos", "BitBtn1", "Inserir no Histórico"},
      {"frmManutencaoProcessos", "btnEncerrar", "[F4] Encerrar"},
      {"frmManutencaoProcessos", "btnMarcarComoLido", "Marcar como lido (L)"},
      {"frmManutencaoProcessos", "BitBtn2", "[F6] Concluir"},
      {"frmManutencaoProcessos", "BitBtn3", "[F7] Reabrir"},
      {"frmManutencaoProcessos", "dbtArquivo", "Baixar Arquivo"},
      {"frmManutencaoProcessos", "dbmDescricao", "Texto do item"},
      {"fmdEntrega", "BtnAdd", "Adicionar Item"},
      {"fmdEntrega", "BtnEdit", "Editar Item"},
      {"fmdEntrega", "BtnDelete", "Apagar Item"},
      {"fmdEntrega", "BtnOk", "Salvar"},
      {"lstEntrega", "BtnAdd", "Adicionar"},
      {"lstEntrega", "BtnEdit", "Editar"},
      {"lstEntrega", "BtnDelete", "Apagar"},
      {"lstEntrega", "btnGerarEntregas", "Gerar Entregas"},
      {"lstRotas", "BtnAdd", "Adicionar"},
      {"lstRotas", "BtnEdit", "Editar"},
      {"lstRotas", "BtnDelete", "Apagar"},
      {"lstRotas", "BitBtn1", "Montar rota"},
      {"fmdCriaProcessos", "BtnAdd", "Adicionar"},
      {"fmdCriaProcessos", "BtnEdit", "Editar"},
      {"fmdCriaProcessos", "BtnDelete", "Apagar"},
      {"fmdCriaProcessos", "BtnOk", "Salvar"},
      {"fmdCriaProcessos", "btnInserirHistorico", "Inserir no Histórico (I)"},
      {"fmdCriaProcessos", "dbtArquivo", "Arquivo"},
      {"fmdVendas", "btnGerarOS", "Gerar OS"},
      {"fmdVendas", "btnDetal", "Ganho por Venda"},
      {"fmdVendas", "BtnOk", "Salvar"},
      {"fmdVendas", "btnNovoCliente", "Novo Cliente"},
      {"fmdVendas", "cbTipoFrete", "Tipo de frete"},
      {"fmdVendas", "dbeFrete", "Valor do frete"},
      {"fmdVendas", "dbepDesconto", "Desconto %"},
      {"fmdVendas", "dbeVDesconto", "Desconto $"},
      {"fmdVendas", "dbepAcrescimo", "Acrescimo %"},
      {"fmdVendas", "dbeVAcrescimo", "Acrescimo $"},
      {"fmdVendas", "dbeVEntrada", "Valor da entrada"},
      {"fmdVendas", "btnVendedor", "Selecionar Vendedor"},
      {"frmFinalizaVendaBalcao", "btnVendedor", "Vendedor"},
      {"frmFinalizaVendaBalcao", "edtpAcrescimo", "Percentual de Acréscimo"},
      {"frmFinalizaVendaBalcao", "edtvAcrescimo", "Valor de Acréscimo"},
      {"frmFinalizaVendaBalcao", "edtpDesconto", "Percentual de Desconto"},
      {"frmFinalizaVendaBalcao", "edtvDesconto", "Valor de Desconto"},
      {"frmGerarComissao", "BitBtn1", "Gerar"},
      {"lstProtudos", "BtnAdd", "Adicionar"},
      {"lstProtudos", "BtnEdit", "Editar"},
      {"lstProtudos", "BtnDelete", "Apagar"},
      {"lstProtudos", "BitBtn1", "Fornecedores"},
      {"lstProtudos", "BitBtn2", "Gerar Compras"},
      {"lstProtudos", "Button1", "Transferência"},
      {"lstPessoas", "BtnAdd", "Adicionar"},
      {"lstPessoas", "BtnEdit", "Editar"},
      {"lstPessoas", "BtnDelete", "Apagar"},
      {"lstPessoas", "BitBtn1", "Produtos"},
      {"fchVendas", "BtnOk", "Salvar Item"},
      {"fchVendas", "edtValUn", "Val. Un"},
      {"frmCupomAutomatico", "edtValUn", "Val. Un."},
      {"frmCupomAutomatico", "cbEstoque", "Local de Estoque"},
      {"frmCupomAutomatico", "btnEmitir", "Emitir Cupom"},
      {"lstAliquotas", "BtnAdd", "Adicionar"},
      {"lstAliquotas", "BtnEdit", "Editar"},
      {"lstAliquotas", "BtnDelete", "Apagar"},
      {"lstAliquotas", "btnBuscaAliquotas", "Buscar Aliquotas"},
      {"lstTipoPg", "BtnAdd", "Adicionar"},
      {"lstTipoPg", "BtnEdit", "Editar"},
      {"lstTipoPg", "BtnDelete", "Apagar"},
      {"lstTipoPg", "BitBtn1", "Buscar Formas de Pgto."},
      {"fchProdutos", "BtnOk", "Salvar"},
      {"fchProdutos", "cxbDuplicarProduto", "Duplicar Produto"},
      {"lstMovimentacaoNFe", "BtnAdd", "Adicionar"},
      {"lstMovimentacaoNFe", "BtnEdit", "Editar"},
      {"lstMovimentacaoNFe", "BtnDelete", "Apagar"},
      {"lstMovimentacaoNFe", "btnNFe", "Gerar NFe"},
      {"lstMovimentacaoNFe", "BitBtn2", "Cancelar NFe"},
      {"lstMovimentacaoNFe", "BitBtn4", "Carta Correção"},
      {"lstMovimentacaoNFe", "btnConverterEmNFe", "Conv. em NFe"},
      {"lstMovimentacaoNFe", "cxbDuplicarNFe", "Duplicar NFe"},
      {"frmVendaBalcao", "btnTabelaPreco", "Tabela de Preço"},
      {"frmVendaBalcao", "btnVendas", "Pesquisar Venda"},
      {"frmVendaBalcao", "BtnCacelaItem", "Cancelar Item"},
      {"frmVendaBalcao", "BtnCancel", "Cancelar Venda"},
      {"frmVendaBalcao", "AberturadeCaixa1", "Abertura de Caixa"},
      {"frmVendaBalcao", "FechamentodeCaixa1", "Fechamento de Caixa"},
      {"frmVendaBalcao", "VisualizarCaixa1", "Visualizar Caixa"},
      {"frmVendaBalcao", "Suprimento1", "Suprimento"},
      {"frmVendaBalcao", "Sangria1", "Sangria"},
      {"frmVendaBalcao", "Despesa1", "Despesa"},
      {"frmVendaBalcao", "CancelarUltimaTransao1", "Cancelar Transação TEF"},
      {"frmVendaBalcao", "btnGravar", "Gravar Venda"},
  };
  return d;
}

// ---------------------------------------------------------------------------
// Management reports of the fiscal menu

QStringList LinhasParametrosConfiguracao(const QString& laudo) {
  // The null entry marks the place of the one variable line, the number of the report given in
  // laudo. It keeps the fixed text in a single table, so a line can be added or taken out without
  // counting positions.
  static const char* const linhas[] = {
      "***********************************************",
      "          PARAMETROS DE CONFIGURAÇÃO           ",
      "***********************************************",
      "  Todas as parametrizações relacionadas neste  ",
      "relatório são de configuração inacessível ao   ",
      "usuário do PAF-ECF. A ativação ou não destes   ",
      "parâmetros é determinada pela unidade federada ",
      "e somente pode ser feita pela intervenção da   ",
      "empresa desenvolvedora do PAFECF.              ",
      "                                               ",
      "---------------------LAUDO---------------------",
      nullptr,
      "----------------FUNCIONALIDADES----------------",
      "Tipo de Funcionamento:           PARAMETRIZAVEL",
      "Tipo de Desenvolvimento         COMERCIALIZÁVEL",
      "Integração do PAF-ECF:                INTEGRADO",
      "                                               ",
      "------PARAMENTOS PARA NÃO CONCOMITENCIA--------",
      "IV    2   Pré-Venda                           S",
      "VI    2   DAV Impressora Não Fiscal           S",
      "IV    4   DAV por ECF                         N",
      "XLI   1   DAV-OS                              N",
      "                                               ",
      "-------------APLICAÇÕES ESPECIAIS--------------",
      "Tabela de Índice Técnico de Produção          S",
      "Posto Revendedor de Combustíveis              S",
      "Bar, Restaurante e Similares ECF-Restaurante  N",
      "Bar, Restaurante e Similares ECF-Comum        S",
      "Farmácia de Manipulação                       N",
      "Oficina de Conserto                           N",
      "Transporte de Passageiros                     N",
      "Posto de pedágio                              N",
      "                                               ",
      "--------CRITÉRIOS POR UNIDADE FEDERADA---------",
      "IV    1   Concomitancia na impressão          S",
      "VIIII 2   Minas Legal            PARAMETRIZÁVEL",
      "VIIII 3   Cupom Mania            PARAMETRIZÁVEL",
      "XVIII 1a  Totalização dos valores da lista    N",
      "XVIII 1b  Transformação em pré-venda          S",
      "XVIII 1c  Transformação em DAV                S",
      "XXXIX 1   Imp. pedidos em ambente de produção S",
      "                                               ",
      "---REQUISITO XXII - PAF-ECF integrado ao ECF---",
      "Não coincidência GT (ECF) X arquivo            ",
      "  criptografado recompõe valor do GT arquivo   ",
      "  criptografado:                              N",
      "                                               ",
      "----REQUISITO XXXVI-A - PAF-ECF COMBUSTIVEL----",
      "Impedir registro de venda com valor zero ou    ",
      "  negativo:                                   N",
      "-----------------------------------------------",
  };
  QStringList r;
  // The heading takes 7 characters and the number is pushed to the right in 41, which makes 48. A
  // longer number is not cut; it just makes the line longer.
  for (const char* l : linhas)
    r << (l ? QString::fromUtf8(l) : QStringLiteral("NÚMERO:") + laudo.rightJustified(41, QLatin1Char(' ')));
  return r;
}

// Builds the report in three parts: the identification of the developer and the program from d,
// the serial numbers of the authorised printers, and the fixed list of compatible brands and
// models. Nothing is printed here; Clique hands the lines to the printer.
QStringList LinhasIdentificacaoPAF(const TDadosPAF& d) {
  static const struct {
    const char* marca;
    std::vector<const char*> modelos;
  } compativeis[] = {
      {"BEMATECH", {"ECF-IF MP-20 FI", "Kit ECF-IF FM-20 FI", "MP-20 FI", "MP-20 FI DUAL", "MP-20 FI DUAL R", "MP-20 FI II", "MP-20 FI II R", "MP-20 FI R", "MP-2000 TH FI", "MP-2100 TH FI", "MP-25 FI", "MP-30 FI", "MP-3000 TH FI", "MP-40 FI", "MP-40 FI II", "MP-40 FI II R", "MP-4000 TH FI", "MP-45 FI", "MP-50 FI", "MP-6000 TH FI", "MP-6100 TH FI", "MP-7000 TH FI"}},
      {"DARUMA", {"IF FS2000", "IF FS2100T", "IF FS600", "IF FS600 USB", "IF FS700 H", "IF FS700 L", "IF FS700 M", "IF MACH 1", "IF MACH 2", "IF MACH 3"}},
      {"ELGIN", {"10000-S", "10000-S1", "12000-S", "600-2E-OL", "800-S", "800-S2", "FIT", "FX7", "IF 400 1E-EP", "IF 400 2E", "IF 500 1E", "IF 6000TH", "K", "X5", "ZPM-200", "ZPM-300"}},
      {"SWEDA", {"IF ST100", "IF ST1000", "IF ST120", "IF ST200", "IF ST2000", "IF ST2500"}},
      {"URANO", {"1E LOGGER", "1EFA", "1EFC", "1EFNF", "1EFREST", "1FIM LOGGER", "1FIREST", "1FIT LOGGER", "2EA LOGGER", "2EFC", "2EFC LOGGER", "2EFCO", "2EFCR", "2EFE", "2FMMO LOGGER", "2FTMA LOGGER", "3EF LOGGER", "3EFC LOGGER", "KIT 2EFC", "KIT ECF-IF 1EF", "KIT UR/2EA LOGGER", "KIT UR/2EF LOGGER", "KIT UR/2EFC LOGGER", "KIT URANO EFC/2EFC", "ZPM/1EF", "ZPM-200", "ZPM-300"}},
      {"EPSON", {"TM-H6000 FB", "TM-H6000 FBII", "TM-T81 FBII", "TM-T88 FBII", "TM-T81 FBIII", "TM-T88 FBIII", "TM-H6000 FBIII"}},
  };
  const QString asteriscos(48, QLatin1Char('*'));
  QStringList r;
  r << asteriscos << QStringLiteral("           IDENTIFICAÇÃO DO PAF-ECF            ") << asteriscos
    << QStringLiteral(" ") << QStringLiteral("Nº do Laudo: ") + d.Laudo << QStringLiteral(" ")
    << QStringLiteral("------------EMPRESA DESENVOLVEDORA-------------")
    << QStringLiteral("CNPJ: ") + d.CNPJ << QStringLiteral("Razão Social: ") + d.RazaoSocial
    << QStringLiteral("Endereço: ") + d.Endereco << QStringLiteral("Telefone: ") + d.Telefone
    << QStringLiteral("Contato: ") + d.Contato << QStringLiteral("e-mail: ") + QLatin1String(kEmailDesenvolvedor) << QStringLiteral(" ")
    << QStringLiteral("-----------IDENTIFICAÇÃO DO PAF-ECF------------")
    << QStringLiteral("Nome comercial: ") + d.NomeComercial << QStringLiteral("Versão do PAF-ECF: ") + d.Versao
    << QStringLiteral("Principal arquivo exe: ") + d.PrincipalExe << QStringLiteral("Demais arquivos exe: ") + d.DemaisExe
    << QStringLiteral("Arquivo do requisito XI: ") + d.ArquivoRequisitoXI
    << QStringLiteral("MD5 do arquivo do requisito XI: ") + d.MD5RequisitoXI
    << QStringLiteral("Versão da ER: ") + d.VersaoER << QStringLiteral(" ")
    << QStringLiteral("---NÚMERO DE FABRICAÇÃO DOS ECFs AUTORIZADOS---");
  // Every serial number is ended by a comma; what follows the last comma is no number.
  const QStringList series = d.ECFsAutorizados.split(QLatin1Char(','));
  // The last piece of the split is left out. "A1,B2," splits into "A1", "B2" and an empty piece,
  // so two lines are written; an empty text splits into one piece and writes none.
  for (qsizetype i = 0; i + 1 < series.size(); ++i) r << series.at(i);
  r << QStringLiteral("---------MARCAS E MODELOS COMPATÍVEIS----------");
  // The brand with its colon is filled up to 12 characters so that the models stand in one column:
  // "ELGIN:" gets six blanks and "BEMATECH:" three.
  for (const auto& c : compativeis)
    for (const char* m : c.modelos)
      r << (QString::fromLatin1(c.marca) + QLatin1Char(':')).leftJustified(12, QLatin1Char(' ')) + QString::fromUtf8(m);
  return r;
}

// ---------------------------------------------------------------------------
// Creation

// With TARV_REGISTRO_TELA naming a file, the program writes there what is
// on its screen as it changes, for the support and for the tests that drive
// the program with real keys and clicks: the title, the screen in front and
// the control with the keyboard (with its text), the figures its screen
// shows (named labels, read-only boxes), and where each window and each
// entry of an open menu is.  Nothing is written without the variable.
// A box that hides what is typed (a password) is written as one "*" per
// character, never its text, and the file is readable by its owner alone.
class TRegistroTela : public QObject {
 public:
  // The MDI area must already be a child of the window when this object is made, or changes of the
  // active screen are not followed. If the file cannot be opened, or cannot be limited to its
  // owner, neither the event filter nor the signal is connected, and the object then stays idle
  // for its whole life.
  TRegistroTela(QMainWindow* principal, const QString& arquivo) : QObject(principal), fPrincipal(principal), fArquivo(arquivo) {
    // The bits for ReadUser and WriteUser are let through by the test below because Qt reports the
    // rights of the current user separately from those of the owner; on a file that is the owner's
    // alone they are set too.
    const QFileDevice::Permissions soDoDono = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    bool aberto = fArquivo.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text, soDoDono);
    // A file that was there already is made the owner's alone before anything is written.
    if (aberto && (fArquivo.permissions() & ~(soDoDono | QFileDevice::ReadUser | QFileDevice::WriteUser)) &&
        !fArquivo.setPermissions(soDoDono)) {
      fArquivo.close();
      aberto = false;
    }
    if (aberto) {
      if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
      if (auto* area = principal->findChild<QMdiArea*>()) connect(area, &QMdiArea::subWindowActivated, this, [this] { Estado(); });
    }
  }

 protected:
  // It only observes and returns false, so events reach their receiver unchanged. The writing is
  // put off with timers because the filter runs before the receiver has handled the event: at
  // KeyRelease or FocusIn the text and the focus are read once the event is done. The timers have
  // this object as context and are dropped with it.
  bool eventFilter(QObject* o, QEvent* e) override {
    switch (e->type()) {
      case QEvent::FocusIn:
      case QEvent::KeyRelease:
      case QEvent::WindowTitleChange:
        if (o->isWidgetType()) QTimer::singleShot(0, this, [this] { Estado(); });
        break;
      case QEvent::Show:
      case QEvent::Move:
      case QEvent::Resize:
        // Only top-level windows count, menus and dialogs among them; a move inside a layout would
        // flood the file. The 20 ms give the window time to reach its place, and the guarded
        // pointer covers a popup that is gone by then.
        if (auto* w = qobject_cast<QWidget*>(o); w && w->isWindow())
          QTimer::singleShot(20, this, [this, g = QPointer<QWidget>(w)] {
            if (g) Janela(g);
          });
        break;
      default:
        break;
    }
    return false;
  }

 private:
  // Flushed line by line, so that a program reading the file beside this one sees a line as soon
  // as it is written.
  void Linha(const QString& t) {
    fArquivo.write(t.toUtf8() + '\n');
    fArquivo.flush();
  }
  static QString Retangulo(const QRect& r) {
    return QStringLiteral("%1 %2 %3 %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
  }
  // Writes one line with the title, the active sub-window, the screen and control that have the
  // keyboard, and that control's text. The figures and buttons of the same screen follow. With no
  // focus the control fields are empty and the two helpers write nothing.
  void Estado() {
    QWidget* foco = QApplication::focusWidget();
    auto* area = fPrincipal->findChild<QMdiArea*>();
    QMdiSubWindow* frente = area ? area->activeSubWindow() : nullptr;
    QString tela;
    // Climbs from the focused control to the widget that a sub-window holds as its content. For a
    // control in a dialog none is found and the screen's name stays empty, even though the line
    // may still name the sub-window behind the dialog as the one in front.
    for (QWidget* w = foco; w; w = w->parentWidget())
      if (auto* j = qobject_cast<QMdiSubWindow*>(w->parentWidget()); j && j->widget() == w) tela = TMDI::NomeDaClasse(w);
    QString texto;
    // Only a box in normal echo mode gives its text. One that shows nothing while typing gives
    // nothing, so that not even the length is told; the other modes give one asterisk per
    // character, six for a text of six.
    if (auto* l = qobject_cast<QLineEdit*>(foco))
      texto = l->echoMode() == QLineEdit::Normal ? l->text()
              : l->echoMode() == QLineEdit::NoEcho ? QString()
                                                    : QString(l->text().size(), QLatin1Char('*'));
    if (auto* d = qobject_cast<QAbstractSpinBox*>(foco)) texto = d->text();
    Linha(QStringLiteral("estado titulo=%1|frente=%2|foco=%3.%4|texto=%5")
              .arg(fPrincipal->windowTitle(), frente && frente->widget() ? TMDI::NomeDaClasse(frente->widget()) : QString(),
                   tela, foco ? foco->objectName() : QString(), texto));
    Figuras(foco);
    Botoes(foco);
  }
  // The buttons of the screen with the keyboard and where each is ("botao
  // objeto|texto|x y w h"), so that a click finds the ones no key reaches;
  // each written again when it moved or its text changed, all of them when
  // another screen came to the front.
  void Botoes(QWidget* foco) {
    if (!foco) return;
    // A dialog is its own screen; in the main window, the form with the keyboard.
    QWidget* janela = foco->window();
    QWidget* tela = janela;
    if (janela == fPrincipal)
      for (QWidget* w = foco; w; w = w->parentWidget())
        if (auto* j = qobject_cast<QMdiSubWindow*>(w->parentWidget()); j && j->widget() == w) tela = w;
    // The remembered lines belong to one screen. If that screen was destroyed the guarded pointer
    // is null, which also differs from the new screen, so the cache is emptied. This matters
    // because its keys are plain addresses; they are only compared and never followed.
    if (fTelaBotoes != tela) {
      fTelaBotoes = tela;
      fBotoes.clear();
    }
    // Looks at the push and tool buttons that are visible in this very window. Check boxes and
    // radio buttons are left out, as are buttons in other windows that are merely children of this
    // screen.
    for (QAbstractButton* b : tela->findChildren<QAbstractButton*>()) {
      if (!b->isVisible() || b->window() != janela || (!qobject_cast<QPushButton*>(b) && !qobject_cast<QToolButton*>(b)))
        continue;
      const QString texto = QString(b->text()).remove(QLatin1Char('&'));
      if (b->objectName().isEmpty() && texto.isEmpty()) continue;
      const QString linha = QStringLiteral("botao %1|%2|%3").arg(b->objectName(), texto,
                                                                   Retangulo(QRect(b->mapToGlobal(QPoint(0, 0)), b->size())));
      // A button seen for the first time gets an empty remembered line, which never equals a line
      // starting with "botao", so it is written at once. Later it is written again only when its
      // name, text or place differs.
      QString& antes = fBotoes[b];
      if (antes == linha) continue;
      antes = linha;
      Linha(linha);
    }
  }
  // The figures the screen with the keyboard shows beside its boxes (its
  // named labels and read-only boxes, a total or the change), each written
  // when it changed; nothing of a screen that asks for a password.
  void Figuras(QWidget* foco) {
    if (!foco) return;
    // In a dialog the whole window is the screen. In the main window the climb below narrows it to
    // the form with the keyboard, so the figures of other open forms are not mixed in.
    QWidget* tela = foco->window();
    for (QWidget* w = foco; w; w = w->parentWidget())
      if (auto* j = qobject_cast<QMdiSubWindow*>(w->parentWidget()); j && j->widget() == w) tela = w;
    // A screen that asks for a password writes none of its texts.
    for (QLineEdit* l : tela->findChildren<QLineEdit*>())
      if (l->echoMode() != QLineEdit::Normal) return;
    // The last text is remembered by object name, without the screen. An empty text of a control
    // not seen before equals the fresh entry and is not written; a figure that is emptied later is
    // written, because its remembered text differs.
    const auto figura = [this](const QWidget* w, const QString& texto) {
      QString& antes = fFiguras[w->objectName()];
      if (antes == texto) return;
      antes = texto;
      Linha(QStringLiteral("figura %1|%2").arg(w->objectName(), texto));
    };
    // A control without an object name is passed over, as a reader of the file could not tell
    // which figure it is. Boxes the operator can type in are not figures either; Estado gives
    // their text while they have the focus.
    for (QWidget* w : tela->findChildren<QWidget*>()) {
      if (w->objectName().isEmpty() || !w->isVisible()) continue;
      if (auto* r = qobject_cast<QLabel*>(w)) figura(r, r->text());
      else if (auto* l = qobject_cast<QLineEdit*>(w); l && l->isReadOnly() && l->echoMode() == QLineEdit::Normal)
        figura(l, l->text());
    }
  }
  // Called 20 ms after the event that asked for it, hence the new test for visibility. It writes
  // the window's frame first, then what can be clicked in it: the entries of a popup menu, the
  // menu bar if it is the main window, or the named boxes and push buttons of a dialog.
  void Janela(QWidget* w) {
    if (!w->isVisible()) return;
    Linha(QStringLiteral("janela %1|%2|%3").arg(QString::fromLatin1(w->metaObject()->className()), w->windowTitle(),
                                                 Retangulo(w->frameGeometry())));
    // Separators and hidden entries are left out since they cannot be clicked. The rectangles
    // passed in are in screen coordinates, the same as those of the windows and buttons.
    const auto item = [this](QAction* a, const QRect& r) {
      if (a->isSeparator() || !a->isVisible()) return;
      Linha(QStringLiteral("menu %1|%2|%3").arg(a->objectName(), a->text(), Retangulo(r)));
    };
    if (auto* m = qobject_cast<QMenu*>(w))
      for (QAction* a : m->actions()) item(a, QRect(m->mapToGlobal(m->actionGeometry(a).topLeft()), m->actionGeometry(a).size()));
    if (w == fPrincipal)
      if (QMenuBar* b = fPrincipal->menuBar())
        for (QAction* a : b->actions()) item(a, QRect(b->mapToGlobal(b->actionGeometry(a).topLeft()), b->actionGeometry(a).size()));
    if (auto* d = qobject_cast<QDialog*>(w))
      for (QWidget* c : d->findChildren<QWidget*>())
        if (c->isVisible() && (qobject_cast<QLineEdit*>(c) || qobject_cast<QPushButton*>(c)) && !c->objectName().isEmpty())
          Linha(QStringLiteral("controle %1|%2").arg(c->objectName(), Retangulo(QRect(c->mapToGlobal(QPoint(0, 0)), c->size()))));
  }

  // A plain pointer is enough here because the window is this object's parent.
  QMainWindow* fPrincipal;
  QFile fArquivo;
  // The last text written for each figure, by object name.
  QHash<QString, QString> fFiguras;
  QPointer<QWidget> fTelaBotoes;
  // The last line written for each button of the screen in fTelaBotoes.
  QHash<const QAbstractButton*, QString> fBotoes;
};

// When a key was last pressed anywhere in the program.
class TUltimaTeclaPrincipal : public QObject {
 public:
  // It sees the keys of the whole program only once it is installed as an event filter on the
  // application, which the window's constructor does.
  explicit TUltimaTeclaPrincipal(QObject* pai) : QObject(pai) { fRelogio.start(); }
  // Milliseconds since the last key press, or -1 before the first one. The clock runs from the
  // start, so without fTeve the time since the start of the program would be taken for the time
  // since a key.
  qint64 MsDesde() const { return fTeve ? fRelogio.elapsed() : -1; }

 protected:
  // Returns false so that the key goes on to its control. A key that is held down sends further
  // presses and so keeps the clock near zero.
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::KeyPress) {
      fTeve = true;
      fRelogio.restart();
    }
    return false;
  }

 private:
  QElapsedTimer fRelogio;
  bool fTeve = false;
};

// The order matters. The MDI area exists before the screen log looks for it, the access component
// before CriarMenu registers entries with it, and frmPrincipal is set before FormCreate runs. The
// start sequence is not run here: it waits for the first show, so that the window can be built
// without login, printer or update check.
TfrmPrincipal::TfrmPrincipal(QSqlDatabase conexao, QWidget* parent, const QString& pastaPrograma)
    : QMainWindow(parent), PastaPrograma(pastaPrograma), fConexao(conexao) {
  setObjectName(QStringLiteral("frmPrincipal"));
  fTituloBase = QStringLiteral("Tarv PDV");
  setWindowTitle(fTituloBase);
  // Every date box of the program takes a date as it is typed.
  DataDigitada::Instalar();
  AjustarTamanhoMinimo();
  setWindowState(Qt::WindowMaximized);
  QFont f(QStringLiteral("Tahoma"));
  f.setPixelSize(13);
  setFont(f);
  // The caller may give a folder, and then the background picture, the company files and the
  // automatic backups are taken from there; an empty one falls back to the program's own.
  if (PastaPrograma.isEmpty()) PastaPrograma = PastaDoPrograma();

  // Held in function members, so that the code using the window can replace how dialogs are run
  // and how the program ends. AbrirClasse and the shell's own dialogs go through ExecutarModal
  // instead of calling exec themselves.
  ExecutarModal = [](QDialog* d) { return d->exec(); };
  // The quit is queued: the handler that asked for it finishes first, and a request made before
  // the event loop runs is kept until it does.
  EncerrarPrograma = [] {
    if (QCoreApplication* app = QCoreApplication::instance())
      QMetaObject::invokeMethod(app, &QCoreApplication::quit, Qt::QueuedConnection);
  };

  auto* centro = new QWidget(this);
  auto* l = new QHBoxLayout(centro);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(0);
  CategoryButtonsEx = new TCategoryButtonsEx(centro);
  CategoryButtonsEx->setFixedWidth(90);
  l->addWidget(CategoryButtonsEx);
  MdiArea = new QMdiArea(centro);
  MdiArea->setObjectName(QStringLiteral("MdiArea"));
  l->addWidget(MdiArea, 1);
  // The title names the screen in front, whichever way it came there.
  connect(MdiArea, &QMdiArea::subWindowActivated, this, [this] { AtualizarTitulo(); });
  setCentralWidget(centro);
  // Only holds the background picture and stays hidden. What the operator sees is the same picture
  // set as the area's background brush in TimerInicioTimer.
  Image1 = new QLabel(MdiArea);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->hide();

  StatusBar1 = new QStatusBar(this);
  // Minimum widths of the company, operator and synchronisation panels. The third also gets
  // stretch 1 and so fills what the others leave of the status bar.
  const int larguras[3] = {280, 200, 50};
  for (int i = 0; i < 3; ++i) {
    fPainel[i] = new QLabel(StatusBar1);
    fPainel[i]->setMinimumWidth(larguras[i]);
    StatusBar1->addWidget(fPainel[i], i == 2 ? 1 : 0);
  }
  fPainel[0]->setObjectName(QStringLiteral("Empresa"));
  fPainel[1]->setObjectName(QStringLiteral("usuario"));
  // The third panel is painted by hand: eventFilter catches its paint event and draws the warning.
  // The label's own text is never set, which is why Painel(2) builds the text instead of reading
  // it.
  fPainel[2]->installEventFilter(this);
  // The last line of the start-up query of the documents sent without an
  // answer, beside the panels.
  fAvisoInicio = new QLabel(StatusBar1);
  fAvisoInicio->setObjectName(QStringLiteral("AvisoInicio"));
  // A long line takes no more than its share: the whole of it is in the tip.
  fAvisoInicio->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  fAvisoInicio->setMaximumWidth(480);
  StatusBar1->addPermanentWidget(fAvisoInicio);
  // A reminder that came while the operator was typing.
  fAvisoPeriodico = new QLabel(StatusBar1);
  fAvisoPeriodico->setObjectName(QStringLiteral("AvisoPeriodico"));
  fAvisoPeriodico->setStyleSheet(QStringLiteral("QLabel { color: #B00000; font-weight: bold; }"));
  StatusBar1->addPermanentWidget(fAvisoPeriodico);
  fUltimaTecla = new TUltimaTeclaPrincipal(this);
  if (const QString registro = qEnvironmentVariable("TARV_REGISTRO_TELA"); !registro.isEmpty())
    new TRegistroTela(this, registro);
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(fUltimaTecla);
  setStatusBar(StatusBar1);

  MainMenu = new TMainMenuEx(this);
  MainMenu->setObjectName(QStringLiteral("MainMenu"));
  setMenuBar(MainMenu);

  TimerInicio = new QTimer(this);
  // One millisecond and single shot. Started by FormShow, it lets the show event return first, so
  // the long start sequence runs from the event loop with the window already on its way to the
  // screen.
  TimerInicio->setInterval(1);
  TimerInicio->setSingleShot(true);
  connect(TimerInicio, &QTimer::timeout, this, &TfrmPrincipal::TimerInicioTimer);
  Timer1 = new QTimer(this);
  // Looks once a second whether the login screen has gone. It runs only during a login:
  // TimerInicioTimer and LoginLogout1Click start it, and Timer1Timer stops it.
  Timer1->setInterval(1000);
  connect(Timer1, &QTimer::timeout, this, &TfrmPrincipal::Timer1Timer);
  TimerProcessosPendentes = new QTimer(this);
  // Ten minutes. It runs from the beginning, but its handler returns at once while no operator is
  // logged in.
  TimerProcessosPendentes->setInterval(600000);
  connect(TimerProcessosPendentes, &QTimer::timeout, this, &TfrmPrincipal::TimerProcessosPendentesTimer);
  TimerProcessosPendentes->start();
  TimerChkSincronizacao = new QTimer(this);
  // One hour. It is not started here, since only a station whose settings ask for synchronisation
  // needs it; TimerInicioTimer decides that.
  TimerChkSincronizacao->setInterval(3600000);
  connect(TimerChkSincronizacao, &QTimer::timeout, this, &TfrmPrincipal::TimerChkSincronizacaoTimer);

  UserControl1 = std::make_unique<TControleAcesso>(fConexao, QStringLiteral("TARV"));
  // The buttons of every list and record screen follow the logged user's rights.
  FormBase::SetControleAcesso(UserControl1.get());

  // The shell's own dialogs and screens.
  // They work on the connection of the main window of the moment.
  if (!ModalRegistrado(QStringLiteral("TfrmBackup")))
    RegistrarModal(QStringLiteral("TfrmBackup"), [](QWidget* pai) -> QDialog* {
      // The factory takes the window from frmPrincipal when it is called and does not capture
      // this. The table outlives the window, and a captured pointer would then name one that is
      // gone.
      return frmPrincipal ? new TfrmBackup(frmPrincipal->Conexao(), pai) : nullptr;
    });
  if (!ModalRegistrado(QStringLiteral("TfrmSobre")))
    RegistrarModal(QStringLiteral("TfrmSobre"), [](QWidget* pai) { return new TfrmSobre(pai); });
  if (MDIGlobal && !MDIGlobal->Registrado(QStringLiteral("TfrmRestore")))
    MDIGlobal->Registrar(QStringLiteral("TfrmRestore"), []() -> QWidget* {
      // Made without a parent, because the registry puts the screen into a sub-window of the MDI
      // area. A null result means that there is no main window to take the connection from.
      return frmPrincipal ? new TfrmRestore(frmPrincipal->Conexao()) : nullptr;
    });

  // The menu must be complete before any right is applied, since AplicarDireitos looks entries up
  // by name and uses them directly.
  CriarMenu();
  // Controls of other screens that the administration grants one by one;
  // each is listed under its form.
  for (const auto& d : DireitosDeControles())
    UserControl1->RegistrarControle(QString::fromLatin1(d[0]), QString::fromLatin1(d[1]), QString::fromUtf8(d[2]),
                                    QString::fromLatin1(d[0]));
  frmPrincipal = this;
  FormCreate();
}

// Cuts what could still call into a half-destroyed window, while the members are alive. The list
// and record screens lose their pointer to the access component here, because UserControl1 is
// destroyed only after this body, together with the other members.
TfrmPrincipal::~TfrmPrincipal() {
  // The work area and its windows go after this part of the window: they
  // no longer reach it.
  if (MdiArea) MdiArea->disconnect(this);
  // With the flag up, AtualizarTitulo returns at once and changeEvent queues nothing, so title
  // changes caused by the child windows going away are ignored.
  fAtualizandoTitulo = true;
  // The start-up query is told to stop, its request abandoned, and waited
  // for: nothing of it outlives the window.
  fConsultaEnvios.reset();
  // The registry holds the MDI area through a guarded pointer, which clears
  // itself with the area.
  FormBase::SetControleAcesso(nullptr);
}

// Builds the tree in two passes over the table. The first makes the entries and registers them for
// the rights; the second connects clicks, and it must wait for the whole tree because only then is
// it known which entries have sub-entries.
void TfrmPrincipal::CriarMenu() {
  TMenuItemEx* pais[3] = {nullptr, nullptr, nullptr};
  for (const TEntradaMenu& e : EntradasMenu()) {
    const QString cap = QString::fromUtf8(e.Caption);
    // pais holds the latest entry of each level. "Cadastro" (level 0) goes to the bar, "Balanças"
    // (1) goes under pais[0], and "Geração de arquivos" (2) under pais[1]. With no owner given, an
    // entry is owned by its parent entry.
    TMenuItemEx* item = e.Nivel == 0 ? MainMenu->AddItem(cap, true) : pais[e.Nivel - 1]->AddItem(nullptr, cap, true);
    item->setObjectName(QString::fromLatin1(e.Nome));
    // Hidden entries are shown by AplicarDireitos once somebody has logged in.
    if (e.Oculto) item->setVisible(false);
    pais[e.Nivel] = item;
    fItens.insert(item->objectName(), item);
    fEntradas.insert(item->objectName(), &e);
    // The name and parent name form the tree of rights, and the caption goes in without its
    // shortcut mark: "Contas a &Pagar" is listed as "Contas a Pagar". A top entry has an empty
    // parent name.
    UserControl1->RegistrarMenu(item->objectName(), QString(cap).remove(QLatin1Char('&')),
                                e.Nivel > 0 ? pais[e.Nivel - 1]->objectName() : QString());
  }
  // The shortcuts the counter sale takes over while it is open.
  AtalhosDaVenda();
  // Entries with sub-entries only open their menu.
  for (const TEntradaMenu& e : EntradasMenu()) {
    TMenuItemEx* item = fItens.value(QString::fromLatin1(e.Nome));
    if (item->Itens().isEmpty()) LigarEntrada(item, e);
  }
}

// Called when the menu is made and again when the counter sale is destroyed. AbrirClasse clears
// the same two shortcuts, so a third one given here has to be cleared there too, or both would
// claim the key.
void TfrmPrincipal::AtalhosDaVenda() {
  if (TMenuItemEx* processo = fItens.value(QStringLiteral("CriaoRpidadeProcessos1")))
    processo->setShortcut(QKeySequence(Qt::Key_F8));
  if (TMenuItemEx* contas = fItens.value(QStringLiteral("ContasaReceber1"))) contas->setShortcut(QKeySequence(Qt::Key_F11));
}

// Keeps a reference to the row, which is valid because the table is static. This is the last stop
// for errors of a menu click: the handlers below it may throw, and the operator sees the message
// here instead of the exception leaving through Qt's signal code.
void TfrmPrincipal::LigarEntrada(TMenuItemEx* item, const TEntradaMenu& e) {
  connect(item, &QAction::triggered, this, [this, &e] {
    try {
      Clique(e);
    } catch (const std::exception& ex) {
      // For a wait cursor that the failed action left behind. With no override cursor set, Qt does
      // nothing here.
      QGuiApplication::restoreOverrideCursor();
      Mensagem(MensagemDe(ex), windowTitle(), MB::OK | MB::ICONERROR);
    }
  });
}

TMenuItemEx* TfrmPrincipal::Item(const QString& nome) const { return fItens.value(nome); }

// Accepts 0 to 2. Panels 0 and 1 are read from their labels; the third is built from the pending
// count and is empty when nothing is pending, so the painting and any reader of the text agree.
QString TfrmPrincipal::Painel(int indice) const {
  if (indice == 2)
    return nRegistrosPendentes > 0 ? QStringLiteral("SINCRONIZAÇÃO PARADA! %1 REGISTROS PENDENTES!").arg(nRegistrosPendentes)
                                   : QString();
  return fPainel[indice]->text();
}

QString TfrmPrincipal::AvisoInicio() const { return fAvisoInicio->text(); }

// The red tone and the text of Painel(2) depend on the same condition, a count above zero;
// otherwise the panel has the colour of the status bar and looks empty.
QColor TfrmPrincipal::CorPainelSincronizacao() const {
  return nRegistrosPendentes > 0 ? QColor(255, 79, 79) : StatusBar1->palette().color(QPalette::Window);
}

// Reads what the rest of the program needs from the database: the company, the station's till, the
// forum address and the role of this server. Then it brings the IBPT table up to date. Errors are
// shown or written to the status line, and the window is created all the same.
void TfrmPrincipal::FormCreate() {
  nRegistrosPendentes = 0;
  // The company record.
  {
    QSqlQuery q(fConexao);
    // Only the first row is used. If the query fails or the table is empty, Empresa stays as it
    // was, and AtualizarIBPT then stops if the state (UF) is empty.
    if (q.exec(QStringLiteral("SELECT * FROM empresa")) && q.next()) {
      const QSqlRecord r = q.record();
      QHash<QString, QVariant> v;
      // The columns are stored by lower-case name and the two helpers lower the name they look
      // for, so "cnaeSecundarios" is found however the server spells it. A column that the table
      // lacks gives an empty text or 0 instead of an error.
      for (int i = 0; i < r.count(); ++i) v.insert(r.fieldName(i).toLower(), q.value(i));
      auto s = [&v](const char* c) { return v.value(QString::fromLatin1(c).toLower()).toString(); };
      auto n = [&v](const char* c) { return v.value(QString::fromLatin1(c).toLower()).toInt(); };
      // Filled apart and assigned as a whole at the end, so Empresa never holds a mix of old and
      // new fields.
      TEmpresa e;
      e.Aguardando = s("aguardando");
      e.Ambiente = n("ambiente");
      e.Bairro = s("bairro");
      e.CEP = s("cep");
      e.CNAE = s("cnae");
      e.CNPJ = RemoverCaracteresEspeciais(s("cnpj"), false);
      e.CPF = s("cpf");
      e.CRT = n("crt");
      e.CSC = s("csc");
      e.Cidade = s("cidade");
      e.CnaeSecundarios = s("cnaeSecundarios");
      e.CodCidade = s("codCidade");
      e.Complemento = s("complemento");
      e.Contador.Nome = s("contadorNome");
      e.Contador.CPF = s("contadorCpf");
      e.Contador.CRC = s("contadorCrc");
      e.Contador.CNPJ = s("contadorCnpj");
      e.Contador.CodCidade = s("contadorCodCidade");
      e.Contador.UF = s("contadorUf");
      e.Contador.Cidade = s("contadorCidade");
      e.Contador.Bairro = s("contadorBairro");
      e.Contador.Logradouro = s("contadorLogradouro");
      e.Contador.Numero = s("contadorNumero");
      e.Contador.Complemento = s("contadorComplemento");
      e.Contador.CEP = s("contadorCep");
      e.Contador.Tel = s("contadorTel");
      e.Contador.Fax = s("contadorFax");
      e.Contador.EMail = s("contadorEMail");
      e.DiaPagamentoICMS = n("diaPagamentoICMS");
      e.CodigoReceita = s("codigoReceita");
      e.Email = s("email");
      e.Enviadas = s("enviadas");
      e.Enviar = s("enviar");
      e.HomePage = s("homePage");
      e.IE = s("ie");
      e.IM = s("im");
      e.IdToken = s("idToken");
      e.Logradouro = s("logradouro");
      e.Lucro = s("lucro");
      e.NomeFantasia = s("nomeFantasia");
      e.Numero = s("numero");
      e.PastaISS = s("pastaISS");
      e.Perfil = s("perfil");
      e.RazaoSocial = s("razaoSocial");
      e.Recusadas = s("recusadas");
      e.Retorno = s("retorno");
      e.Suframa = s("suframa");
      e.Tel = s("tel");
      e.TpAtividade = s("tpAtividade");
      e.TributacaoIss = n("tributacaoIss");
      e.UF = s("uf");
      Empresa = e;
    }
  }
  try {
    // The station of the first run takes the shop's first till.
    const int caixa = TDefTarvECF::ConfigInicial(fConexao, TBaseReferencia::Nome());
    // Only a station whose settings name no till yet takes this one; a till already chosen is not
    // overwritten. The settings and IdCaixaAtual are changed together, because DarCaixaAoOperador
    // works from the latter.
    if (caixa > 0) {
      TConfigIni* ini = TConfigIni::GetInstance();
      if (ini && ini->IdCaixa() == 0) {
        ini->SetIdCaixa(caixa);
        IdCaixaAtual = caixa;
      }
    }
  } catch (const std::exception& e) {
    Mensagem(MensagemDe(e), windowTitle(), MB::OK | MB::ICONERROR);
  }
  EscreverLabelStatus(QStringLiteral("Criando: ") + windowTitle());
  try {
    // The forum address of the components' messages: a setting, empty by default.
    DefinirEnderecoForum(
        GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("EnderecoForum"), QString(), fConexao).toString());
    const int qtdeServ = GetConfig(QStringLiteral("MYSQL"), QStringLiteral("QTDESERV"), 1, fConexao).toInt();
    const int idServ = GetConfig(QStringLiteral("MYSQL"), QStringLiteral("IDSERV"), 1, fConexao).toInt();
    // Secondary means more than one server and a number other than 1. Server 2 of 2 gives true;
    // server 1 of 2, or any number with a count of 1, gives false. The defaults of 1 and 1 make an
    // unconfigured shop a primary.
    fServidorSecundario = !(idServ == 1 || qtdeServ <= 1);
  } catch (const std::exception& e) {
    // A failed read of the settings ends the creation here, so the IBPT update, which needs the
    // settings too, is not tried.
    Mensagem(MensagemDe(e), windowTitle(), MB::OK | MB::ICONERROR);
    return;
  }
  AtualizarIBPT();
}

// Integer division: months 1 to 5 give 0, 6 to 11 give 1, and 12 gives 2. AtualizarIBPT compares
// this number with the stored one and downloads when they differ.
int TfrmPrincipal::PeriodoIBPT(const QDate& data) { return data.month() / 6; }

// Downloads the IBPT tax table and puts it into ncm when the stored period is not the current one.
// It needs both the internet check and the download hook, and it gives up quietly when either is
// missing or there is no connection.
void TfrmPrincipal::AtualizarIBPT() {
  auto& integ = Integracoes();
  if (!integ.ConectadoInternet || !integ.ConectadoInternet() || !integ.BaixarIBPT) return;
  try {
    const QString periodo = QString::number(PeriodoIBPT(QDate::currentDate()));
    const QString gravado =
        GetConfig(QStringLiteral("infoGeral"), QStringLiteral("IBPTaxSemestre"), QStringLiteral("-1"), fConexao).toString();
    // The default "-1" equals no period, so a shop that never loaded the table does so now.
    // Nothing is done without a state, for the state "EX", or on a secondary server.
    if (gravado == periodo || Empresa.UF.isEmpty() || Empresa.UF == QLatin1String("EX") || fServidorSecundario) return;
    EscreverLabelStatus(QStringLiteral("Baixando tabela IBPTax"));
    // No address is built in: the shop sets the table's on the settings screen.
    const QString url =
        GetConfig(QStringLiteral("infoGeral"), QStringLiteral("IBPTaxURL"), QString(), fConexao).toString().trimmed();
    if (url.isEmpty()) {
      EscreverLabelStatus(QStringLiteral("Tabela IBPT não baixada: informe o \"Endereço da tabela IBPT\" em "
                                         "Configurações, aba Geral."));
      return;
    }
    std::vector<TItemIBPT> itens;
    // On a failed download the period is left unwritten, so the next start tries again. The
    // address goes into the status line, where the operator can compare it with the setting.
    if (!integ.BaixarIBPT(url, itens)) {
      EscreverLabelStatus(QStringLiteral("Tabela IBPT não baixada de %1: confira o \"Endereço da tabela IBPT\" em "
                                         "Configurações, aba Geral.")
                              .arg(url));
      return;
    }
    EscreverLabelStatus(QStringLiteral("Atualizando Registros NCMs"));
    for (const TItemIBPT& i : itens) {
      // Rows of table 1 are skipped and do not reach ncm.
      if (i.Tabela == 1) continue;
      QSqlQuery q(fConexao);
      q.prepare(QStringLiteral("SELECT codNcm FROM ncm WHERE codNcm = :cod"));
      q.bindValue(QStringLiteral(":cod"), i.Codigo);
      // Looks the code up first and then chooses between UPDATE and INSERT. Both statements use
      // the same parameter names, so the bindings below serve either one. A lookup that fails
      // counts as not found and leads to the INSERT.
      const bool existe = q.exec() && q.next();
      QSqlQuery w(fConexao);
      w.prepare(existe ? QStringLiteral("UPDATE ncm SET descricao = :d, pInternacional = :pi, pNacional = :pn, "
                                        "pEstadual = :pe, pMunicipal = :pm WHERE codNcm = :cod")
                       : QStringLiteral("INSERT INTO ncm (codNcm, descricao, pInternacional, pNacional, pEstadual, "
                                        "pMunicipal) VALUES (:cod, :d, :pi, :pn, :pe, :pm)"));
      w.bindValue(QStringLiteral(":cod"), i.Codigo);
      w.bindValue(QStringLiteral(":d"), Esquerda(i.Descricao, 100));
      w.bindValue(QStringLiteral(":pi"), i.pInternacional);
      w.bindValue(QStringLiteral(":pn"), i.pNacional);
      w.bindValue(QStringLiteral(":pe"), i.pEstadual);
      w.bindValue(QStringLiteral(":pm"), i.pMunicipal);
      // Leaves the loop for the catch below, which commits the rows done so far but does not
      // record the period. The next start then goes through the table again, and the rows already
      // there are updated instead of inserted.
      if (!w.exec()) throw Exception(w.lastError().text());
    }
    // Must stay after the loop: the period says that the whole table is in, and written earlier it
    // would keep an interrupted load from being repeated.
    SetConfig(QStringLiteral("infoGeral"), QStringLiteral("IBPTaxSemestre"), periodo, true, fConexao);
  } catch (const std::exception& e) {
    // A failed download or update is tried again at the next start.
    fConexao.commit();
    EscreverLabelStatus(QStringLiteral("Tabela IBPT não atualizada: ") + MensagemDe(e));
  }
}

// ---------------------------------------------------------------------------
// Showing and the start sequence

QSize TfrmPrincipal::TamanhoMinimo(const QSize& disponivel, int moldura) {
  // 1024 x 768, reduced to what the screen offers after the frame. With 1366 x 728 available and a
  // frame of 40, the height limit is 688 and the result 1024 x 688. Without a usable screen size
  // the full minimum stays.
  QSize m(1024, 768);
  if (disponivel.isValid() && !disponivel.isEmpty())
    m = m.boundedTo(QSize(disponivel.width(), disponivel.height() - moldura));
  return m;
}

// Without this limit a small screen would get a window larger than itself, with the status bar out
// of reach. It is called in the constructor and again at each show, when the real frame may be
// known.
void TfrmPrincipal::AjustarTamanhoMinimo() {
  const QScreen* tela = screen() ? screen() : QGuiApplication::primaryScreen();
  if (!tela) return;
  // Before the window manager has framed the window its frame is unknown:
  // a title bar and borders of a usual desktop are counted then.
  int moldura = frameGeometry().height() - geometry().height();
  // Before framing, the outer and inner heights are equal and the difference is 0; 40 pixels are
  // assumed until a later show can measure it.
  if (moldura <= 0) moldura = 40;
  setMinimumSize(TamanhoMinimo(tela->availableGeometry().size(), moldura));
}

// Qt sends this event each time the window is shown. The flag lets the start sequence run only the
// first time; later shows just refresh the logged operator.
void TfrmPrincipal::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  AjustarTamanhoMinimo();
  if (!fMostrado) {
    fMostrado = true;
    FormShow();
  } else {
    FormActivate();
  }
}

// TimerInicio is started first but fires only after this handler returns. The menu has therefore
// already been given the rights of nobody when the start sequence begins.
void TfrmPrincipal::FormShow() {
  TimerInicio->start();
  FormActivate();
  ControleMenu();
}

// Copies the user of the access component into IdOperadorLogado and NomeOperadorLogado, which the
// queries and the status bar read. Call it after any login, or they still name the previous state.
void TfrmPrincipal::FormActivate() {
  IdOperadorLogado = UserControl1->IdUsuarioAtual();
  NomeOperadorLogado = UserControl1->NomeUsuarioAtual();
}

// Logs the current user off, registers the login screen and opens it. It returns at once, without
// waiting for the login; Timer1Timer finds out when the screen has closed. The factory is
// registered anew at each call and so replaces the one of an earlier login.
void TfrmPrincipal::AbrirLogin() {
  if (UserControl1->Logado()) UserControl1->Logoff();
  if (!MDIGlobal) return;
  // The login window works on this window's access component.
  QPointer<TfrmPrincipal> eu(this);
  MDIGlobal->Registrar(kLogin, [eu]() -> QWidget* {
    if (!eu) return nullptr;
    TfrmLogin::TAcoes acoes = TfrmLogin::AcoesDe(*eu->UserControl1, &eu->fEmail);
    acoes.PrimeiroAcesso = [ca = eu->UserControl1.get(), conexao = eu->fConexao] {
      return TfrmLogin::PrimeiroAcessoDoBanco(*ca, conexao);
    };
    return new TfrmLoginWindow(std::move(acoes), [eu](bool encerrar) {
      if (eu && encerrar && eu->EncerrarPrograma) {
        // Tells closeEvent to let the window go without the question, the card day end and the
        // backup: a person who cancels the login has not worked with the program. An accepted
        // login calls back with false and changes nothing here.
        eu->fFechando = true;
        eu->EncerrarPrograma();
      }
    });
  });
  MDIGlobal->CriaForm(kLogin);
}

// Asks only when the access component finds no usable administrator, and changes nothing unless
// the answer is yes. It runs before AbrirLogin, so a recovered user can log in during the same
// start. An error is shown and the start goes on to the login.
void TfrmPrincipal::OferecerRecuperacaoDoAcesso() {
  try {
    if (!UserControl1->SemAdministrador()) return;
    if (Mensagem(QString::fromUtf8("Nenhum usuário privilegiado ativo e dentro da validade foi encontrado: ninguém pode "
                                   "administrar os usuários do sistema.\r\rDeseja recuperar o acesso pelo usuário "
                                   "inicial \"Suporte\"?\rEle volta ativo e privilegiado, com a senha inicial, que "
                                   "deverá ser trocada no primeiro acesso."),
                 windowTitle(), MB::YESNO | MB::ICONWARNING, false) != IDYES)
      return;
    if (UserControl1->RecuperarUsuarioInicial())
      Mensagem(QString::fromUtf8("Acesso recuperado.\rEntre com o usuário Suporte e a senha inicial (configuração "
                                 "ACESSO/SENHAINICIAL, padrão !vexo5829&) e troque a senha em seguida."),
               windowTitle(), MB::OK | MB::ICONINFORMATION);
  } catch (const std::exception& e) {
    Mensagem(MensagemDe(e), windowTitle(), MB::OK | MB::ICONERROR);
  }
}

// The start sequence. The order is title and background, parent of the screens, login, buttons and
// rights, devices, unanswered documents, reminders, update check, printer and synchronisation. The
// login is only opened here, not waited for, so the steps after it run with nobody logged in.
void TfrmPrincipal::TimerInicioTimer() {
  TimerInicio->stop();
  // Starts from no SAT and no TEF, so objects of an earlier window are not carried over. The two
  // are made again further down if their hooks are set.
  SATGlobal.reset();
  TEFGlobal.reset();
  // Appends to the base title and must therefore run once per window; the first-show flag in
  // showEvent sees to that.
  fTituloBase += QLatin1Char(' ') + VersaoDoArquivo(QCoreApplication::applicationFilePath());
  AtualizarTitulo();
  fPainel[0]->setText(Empresa.RazaoSocial);
  const QString fundo = QDir(PastaPrograma).filePath(kFundo);
  if (QFileInfo::exists(fundo)) {
    QPixmap p(fundo);
    Image1->setPixmap(p);
    MdiArea->setBackground(QBrush(p));
  }
  // Has to come before AbrirLogin: the registry opens screens inside this area, and without a
  // parent it only shows an error.
  if (MDIGlobal) MDIGlobal->SetFormPai(MdiArea);
  OferecerRecuperacaoDoAcesso();
  AbrirLogin();
  try {
    // Missing or unreadable mail settings are reported but do not keep the station from starting.
    Email();
  } catch (const std::exception& e) {
    Mensagem(MensagemDe(e), windowTitle(), MB::OK | MB::ICONERROR);
  }
  MontaBotao();
  ControleMenu();
  // Started only after AbrirLogin. With no login screen open, the first tick would take the login
  // for finished and go on with nobody logged in.
  Timer1->start();
  bMsgAtiva = false;
  {
    QSqlQuery q(fConexao);
    // True from the second stock place on. If the count cannot be read the program works as with a
    // single one.
    MultiplosEstoques = q.exec(QStringLiteral("SELECT COUNT(*) FROM estoque")) && q.next() && q.value(0).toInt() > 1;
  }
  auto& integ = Integracoes();
  if (integ.GetTSat) SATGlobal = integ.GetTSat();
  // Stays null when the settings cannot be read. The steps below test it, and such a station
  // starts without TEF, synchronisation or the direct-sale screen, with the error shown.
  TConfigIni* config = nullptr;
  try {
    config = TConfigIni::GetInstance();
  } catch (const std::exception& e) {
    Mensagem(MensagemDe(e), windowTitle(), MB::OK | MB::ICONERROR);
  }
  if (config && config->TEF().AtivarTEF() && integ.GetTTEF) TEFGlobal = integ.GetTTEF();
  // The NF-e and NFC-e whose answer was lost in an earlier run, asked for by
  // key; the station starts whatever the authority says, or if it is silent.
  // The query runs on a thread of its own, so that a silent authority holds
  // nothing here; its lines come to this window's thread.
  if (integ.ConsultarEnviosSemResposta && !fConsultaEnvios) {
    try {
      // The two callbacks may run on the query's thread, so they touch no widget: they only queue
      // a call to this window. The text is copied into the queued call. With the window as
      // context, a call still waiting when it is destroyed is dropped.
      fConsultaEnvios = integ.ConsultarEnviosSemResposta(
          fConexao,
          [this](const QString& linha) {
            QMetaObject::invokeMethod(
                this,
                [this, linha] {
                  EscreverLabelStatus(linha);
                  GravarLogErro(linha);
                  fAvisoInicio->setText(linha);
                  fAvisoInicio->setToolTip(linha);
                },
                Qt::QueuedConnection);
          },
          [this](const QString& texto) {
            // Goes to the error log only, also from the window's thread; the status bar is kept
            // for the lines above.
            QMetaObject::invokeMethod(this, [texto] { GravarLogErro(texto); }, Qt::QueuedConnection);
          });
      if (fConsultaEnvios) {
        // Its lines were queued before its end: they come first.
        connect(fConsultaEnvios.get(), &QThread::finished, this, [this] { fConsultaEnvios.reset(); },
                Qt::QueuedConnection);
        // The thread may have ended before the signal was connected, in which case finished is
        // never heard. This test releases it then; otherwise the queued slot does so from the
        // event loop.
        if (fConsultaEnvios->isFinished()) fConsultaEnvios.reset();
      }
    } catch (const std::exception& e) {
      // A query that cannot be started is logged and not shown, because the station can sell
      // without it.
      GravarLogErro(MensagemDe(e));
    }
  }
  // The SPED reminder.
  const bool obrigado =
      GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("ObrigadoSPEDA"), true, fConexao).toBool();
  const QString mesSped = GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("MesSPED"), QString(), fConexao).toString();
  const QDate hoje = QDate::currentDate();
  // The reminder starts from the 3rd of the month while the stored month is not the current one.
  // With "02/2024" stored, 3 March 2024 starts the timer, 2 March does not, and "03/2024" keeps it
  // quiet for the rest of March.
  if (obrigado && mesSped != hoje.toString(QStringLiteral("MM/yyyy")) && hoje.day() > 2 && DM1 && DM1->TimerSPED) {
    QPointer<TfrmPrincipal> principal(this);
    // DM1 keeps this callback, so it holds a guarded pointer. With the window gone it answers
    // false, the same answer as when the operator is not typing.
    DM1->AvisoSemTeclado = [principal](const QString& aviso) { return principal && principal->AvisarSemTeclado(aviso); };
    DM1->TimerSPED->start();
  }
  // The automatic update check; its error ends the sequence here.
  try {
    // Lives to the end of the try block, so the normal cursor is back before an error message is
    // shown.
    TAmpulheta ampulheta;
    TAtualizador atualizador;
    atualizador.SetConector(fConexao);
    atualizador.SetVersaoBD(VersaoBDGlobal);
    TRetornoAtualizacao retorno;
    atualizador.Execute(Automatica, retorno);
  } catch (const std::exception& e) {
    Mensagem(MensagemDe(e), windowTitle(), MB::OK | MB::ICONERROR);
    // Leaves out the printer, the synchronisation timer and the direct-sale screen. Timer1 is
    // already running, so the login itself still completes.
    return;
  }
  // False means that the printer's last daily reduction is not recorded. The message has been
  // shown by then, and the remaining steps are skipped.
  if (!IniciarECF()) return;
  TimerChkSincronizacao->setInterval(3600000);
  // Without settings, or with synchronisation off, the timer stays stopped and the third panel
  // never shows a warning.
  if (config && config->Sincronizar()) TimerChkSincronizacao->start();
  else TimerChkSincronizacao->stop();
  ModoVendaDireta = false;
  // The direct-sale screen waits for the login (Timer1Timer).
  fAbrirVendaDireta = config && config->TelaInicial() == 1;
}

// Connects the fiscal printer and settles what an earlier run left open. A station without a
// printer, or with one that does not answer, gets true so that the start continues; only a last
// reduction that is not recorded gives false. After a failed connection fECF stays set, so the
// fiscal menu asks the printer again instead of saying that none is configured.
bool TfrmPrincipal::IniciarECF() {
  auto& integ = Integracoes();
  TConfigIni* config = nullptr;
  try {
    config = TConfigIni::GetInstance();
  } catch (const std::exception&) {
    return true;
  }
  if (!config || !integ.CriarECF) return true;
  const int impressora = config->ECF().Impressora();
  // The supported printer numbers are 0 to 5; any other setting means that the shop has no fiscal
  // printer.
  if (impressora < 0 || impressora > 5) return true;
  try {
    fECF = integ.CriarECF(impressora);
    if (!fECF) return true;
    fECF->Preparar(fConexao);
    if (!fECF->ChecaConexao(true)) return true;
    QString pendente;
    // Pending coupons that could not be settled are reported, but the rest of the preparation
    // still runs.
    if (!fECF->ResolverCuponsPendentes(pendente)) Mensagem(pendente, windowTitle(), MB::OK | MB::ICONERROR);
    if (fECF->ChecaDiaFiscalAberto() && fECF->CupomFiscalAberto()) {
      // The number is read before the cancellation, while the coupon is still the one that can be
      // cancelled; it is then used to find the sale below.
      const int coo = fECF->GetCOOCuponCancelavel();
      fECF->CancelaCupomFiscal();
      // Only this printer's coupon of that number: a movement of another
      // kind, or another printer's coupon, with the same number is a
      // different document.
      QSqlQuery q(fConexao);
      // Marks the sale of the cancelled coupon with 'R'. Kind, number and printer serial must all
      // match, and of several matches only the one with the highest id is changed. Finding no sale
      // is not an error.
      q.prepare(QStringLiteral("UPDATE movimentacao SET stMov = 'R' WHERE tpNota = :tp AND numNF = :num "
                               "AND numFabricacao = :serie ORDER BY idMovimentacao DESC LIMIT 1"));
      q.bindValue(QStringLiteral(":tp"), Codigo(TTipoNota::tnCF));
      q.bindValue(QStringLiteral(":num"), coo);
      q.bindValue(QStringLiteral(":serie"), fECF->NumFabricacao());
      if (!q.exec()) throw Exception(q.lastError().text());
      fConexao.commit();
      fECF->GravarGT();
    }
    // Says whether a table has no rows. A failed count answers false, so a table that cannot be
    // read is not filled either. The name goes straight into the statement, so pass only fixed
    // table names.
    auto vazia = [this](const QString& tabela) {
      QSqlQuery q(fConexao);
      return q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + tabela) && q.next() && q.value(0).toInt() == 0;
    };
    // Rates and payment kinds are taken from the printer only into an empty table; what the shop
    // has already entered is left alone. Each fill is committed by itself.
    if (vazia(QStringLiteral("aliquotas"))) {
      fECF->PreencheAliquotas(fConexao);
      fConexao.commit();
    }
    if (vazia(QStringLiteral("tipo_pg"))) {
      fECF->PreencheTipoPg(fConexao);
      fConexao.commit();
    }
    fECF->ReducaoZ(false);
    if (!config->ECF().EmitidoLX()) {
      fECF->LeituraX();
      // Set after the reading has come back. If LeituraX throws, the mark stays off and the next
      // start prints it.
      config->ECF().SetEmitidoLX(true);
    }
    QString msg;
    if (!fECF->UltimaRZGravada(msg)) {
      Mensagem(msg, windowTitle(), MB::OK | MB::ICONERROR);
      // Dropping the printer makes the fiscal menu answer that no ECF is configured, so no reading
      // is asked of it in this run.
      fECF.reset();
      return false;
    }
  } catch (const std::exception& e) {
    Mensagem(MensagemDe(e), windowTitle(), MB::OK | MB::ICONERROR);
  }
  return true;
}

// Does the work that follows a login, once per login. While the login screen is open it returns
// and waits for the next tick. The screen can also close by a cancel, hence the separate tests of
// Logado below.
void TfrmPrincipal::Timer1Timer() {
  if (Aberto(kLogin)) return;
  Timer1->stop();
  // Never reset: entries marked hidden in the table, once shown, stay visible through later
  // logouts. It is set before MontaBotao and ControleMenu because these apply it.
  if (UserControl1->Logado()) fPrimeiroLogin = true;
  MontaBotao();
  ControleMenu();
  FormActivate();
  try {
    // Needs the values that FormActivate has just refreshed. They are passed to the database
    // session, and an error here is shown without stopping the rest.
    DefinirUsuarioSessao(fConexao, IdOperadorLogado, NomeOperadorLogado);
  } catch (const std::exception& e) {
    Mensagem(MensagemDe(e), windowTitle(), MB::OK | MB::ICONERROR);
  }
  // The three names must exist in the menu table, because the entry found is used directly.
  for (const char* n : {"ManifestoEletrnico1", "SAT1", "Servico1"}) fItens.value(QString::fromLatin1(n))->setVisible(true);
  fPainel[1]->setText(QStringLiteral(" Operador: ") + NomeOperadorLogado);
  if (UserControl1->Logado()) DarCaixaAoOperador();
  // Asks at once about pending processes instead of leaving the operator to wait up to ten minutes
  // for the timer.
  TimerProcessosPendentesTimer();
  if (fAbrirVendaDireta && UserControl1->Logado()) {
    // Cleared before the screen is opened, so only the first login after the start opens the sale
    // by itself. Executar also respects the rights: for an operator without this one nothing
    // opens.
    fAbrirVendaDireta = false;
    Executar(QStringLiteral("VendaDireta1"));
  }
}

// Runs after each login but changes something only while the till has no operator at all. Without
// a till on this station, or with an operator number that does not convert to a positive integer,
// it does nothing.
void TfrmPrincipal::DarCaixaAoOperador() {
  // A till nobody may operate yet (a new shop's first till) is given to the
  // first operator who logs in at its station.
  const int caixa = IdCaixaAtual;
  const int operador = IdOperadorLogado.toInt();
  if (caixa <= 0 || operador <= 0) return;
  try {
    QSqlQuery q(fConexao);
    // A single statement checks and inserts: the SELECT gives one row if the till exists and has
    // no operator, otherwise none. With operator 7 and till 1 unassigned, the pair (7, 1) is
    // stored; for the next operator who logs in the SELECT is empty.
    q.prepare(QStringLiteral("INSERT INTO operador_caixa (idOperador, idCaixa)\n"
                             "SELECT ?, c.idCaixa FROM caixas c\n"
                             "WHERE c.idCaixa = ? AND NOT EXISTS (SELECT 1 FROM operador_caixa oc WHERE oc.idCaixa = c.idCaixa)"));
    // The values are bound by position, so the order must follow the question marks: operator
    // first, then till.
    q.addBindValue(operador);
    q.addBindValue(caixa);
    if (!q.exec()) throw Exception(TextoDoErro(q.lastError()));
    // The connection is shared with the screens. A commit here would also store what an open
    // screen has not yet confirmed, so it is made only when a row was inserted and nothing is
    // reported as pending.
    if (q.numRowsAffected() > 0 && FormBase::TTransacaoTela::Pendente(fConexao, nullptr).isEmpty()) fConexao.commit();
  } catch (const std::exception& e) {
    // Logged and not shown: the operator is in already, and the next login tries again.
    GravarLogErro(QStringLiteral("TfrmPrincipal.DarCaixaAoOperador: ") + MensagemDe(e));
  }
}

// Two rounds over the windows: the first asks each one to close, the second looks for any that
// stayed. Only then is the user logged off, so unsaved work is never left open under the next
// user's name.
void TfrmPrincipal::LoginLogout1Click() {
  // The windows of the user who leaves close first; one that refuses (work
  // not saved) keeps the user logged in.
  for (QMdiSubWindow* janela : MdiArea->subWindowList()) {
    if (janela->widget() && TMDI::NomeDaClasse(janela->widget()) == kLogin) continue;
    janela->close();
  }
  for (QMdiSubWindow* janela : MdiArea->subWindowList()) {
    // A closed window may remain in the list until the event loop deletes it, but it is hidden.
    // Only a visible one has refused, and it keeps the current user logged in.
    if (janela->widget() && TMDI::NomeDaClasse(janela->widget()) != kLogin && janela->isVisible()) {
      Mensagem(QStringLiteral("Feche as telas abertas antes de trocar de usuário."), windowTitle(),
               MB::OK | MB::ICONWARNING);
      return;
    }
  }
  // Logs the user off first, so the calls of MontaBotao and ControleMenu below find nobody logged
  // in and take the rights away.
  AbrirLogin();
  fPainel[1]->clear();
  IdOperadorLogado.clear();
  NomeOperadorLogado.clear();
  MontaBotao();
  ControleMenu();
  fPainel[0]->setText(Empresa.RazaoSocial);
  // Timer1Timer stopped the timer after the previous login; it has to run again to notice the end
  // of this one.
  Timer1->start();
  try {
    // The database session forgets the user as well, so changes made before the next login are not
    // put under the old name.
    LimparUsuarioSessao(fConexao);
  } catch (const std::exception& e) {
    Mensagem(MensagemDe(e), windowTitle(), MB::OK | MB::ICONERROR);
  }
}

// ---------------------------------------------------------------------------
// Timers of the run

int TfrmPrincipal::ProcessosPendentes() const {
  QSqlQuery q(fConexao);
  // Counts the operator's processes for which one of two things holds: no history row has status 2
  // or 3, or the earliest status 1 plus the shortest term among unfinished items lies before
  // today. With a status 1 on 10 March and a shortest term of 5 days the date is 15 March, and the
  // process counts from the 16th. If there is no status 1 or no unfinished item the date is NULL
  // and the second test does not hold.
  q.prepare(QStringLiteral(
      "SELECT COUNT(*) FROM processos p WHERE p.idProprietario = :id AND ("
      "(NOT EXISTS (SELECT 1 FROM processos_historico h WHERE h.idProcesso = p.idProcesso AND h.status = 2) "
      "AND NOT EXISTS (SELECT 1 FROM processos_historico h WHERE h.idProcesso = p.idProcesso AND h.status = 3)) "
      "OR DATE(DATE_ADD((SELECT MIN(h.dtHrRegistro) FROM processos_historico h "
      "WHERE h.idProcesso = p.idProcesso AND h.status = 1), "
      "INTERVAL (SELECT MIN(i.praso) FROM processos_itens i WHERE i.idProcesso = p.idProcesso "
      "AND i.conclusao IS NULL) DAY)) < CURDATE())"));
  q.bindValue(QStringLiteral(":id"), IdOperadorLogado.toInt());
  // A failed query counts as nothing pending, so the timer does not interrupt the operator with an
  // error every ten minutes.
  if (!q.exec() || !q.next()) return 0;
  return q.value(0).toInt();
}

// Called by its timer and directly after a login. It stays silent without an operator, without
// pending processes, or when the process screen is already open.
void TfrmPrincipal::TimerProcessosPendentesTimer() {
  if (IdOperadorLogado.isEmpty() || bMsgAtiva) return;
  if (ProcessosPendentes() <= 0) return;
  // The question runs its own event loop, in which the timer can fire again. The flag keeps a
  // second question from opening on top of an unanswered one.
  bMsgAtiva = true;
  if (!Aberto(QStringLiteral("TfrmManutencaoProcessos")) &&
      Mensagem(QStringLiteral("Você possui processos pendentes.\r\rDeseja visualizar os processos?"),
               QStringLiteral("Processos"), MB::YESNO | MB::ICONQUESTION) == IDYES)
    Executar(QStringLiteral("ManutenodeProcessos1"));
  bMsgAtiva = false;
}

// Judges the synchronisation by the oldest row still waiting in sql_sync. The timer is stopped
// during the check, since the message below may stay open a while, and is started again on the
// ways out.
void TfrmPrincipal::TimerChkSincronizacaoTimer() {
  TimerChkSincronizacao->stop();
  QSqlQuery q(fConexao);
  if (q.exec(QStringLiteral("SELECT min(alterado) AS ultimaSinc, count(*) AS qtdePendentes FROM sql_sync")) && q.next()) {
    const QVariant ultima = q.value(0);
    const int qtde = q.value(1).toInt();
    // On an empty table min() gives NULL: nothing is waiting, and the next check comes after the
    // interval now in force.
    if (ultima.isNull()) {
      q.finish();
      TimerChkSincronizacao->start();
      return;
    }
    // One hour is the limit. With the oldest row from 09:00, a check at 09:40 finds all in order
    // and the next comes in an hour; at 10:30 it counts as stopped, the operator is told, and
    // checks come every ten minutes until it recovers.
    if (ultima.toDateTime() < QDateTime::currentDateTime().addSecs(-60 * 60)) {
      TimerChkSincronizacao->setInterval(600000);
      nRegistrosPendentes = qtde;
      MensagemTempo(QStringLiteral("A sincronização com o servidor on-line está parada.\rPor favor contacte o "
                                   "suporte técnico.\r") +
                        QString::number(qtde) + QStringLiteral(" Registros pendentes."),
                    QStringLiteral("Sincronização parada"), 5, TTipoMensagem::tmAviso, false);
    } else {
      TimerChkSincronizacao->setInterval(3600000);
      nRegistrosPendentes = 0;
    }
  }
  q.finish();
  // The panel's text is not a label text, so changing the count repaints nothing by itself; the
  // update asks for the paint that eventFilter handles.
  fPainel[2]->update();
  StatusBar1->update();
  TimerChkSincronizacao->start();
}

// Returning true for the panel's paint event keeps the label from drawing over the warning.
// Everything else goes to the base class.
bool TfrmPrincipal::eventFilter(QObject* obj, QEvent* ev) {
  if (obj == fPainel[2] && ev->type() == QEvent::Paint) {
    QPainter p(fPainel[2]);
    DesenharPainel(p, fPainel[2]->rect());
    return true;
  }
  return QMainWindow::eventFilter(obj, ev);
}

// Takes painter and rectangle from outside, so the same drawing can be made on any surface. The
// background is filled first because the label's own painting, which would clear the old text, has
// been suppressed.
void TfrmPrincipal::DesenharPainel(QPainter& p, const QRect& r) {
  p.fillRect(r, CorPainelSincronizacao());
  if (nRegistrosPendentes > 0) p.drawText(r.adjusted(0, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop, Painel(2));
}

// ---------------------------------------------------------------------------
// Mail settings

void TfrmPrincipal::Email() {
  // Puts "Email" before the error text, so the message shown at the start tells which step failed.
  try {
    fEmail = LerConfigEmailAcesso(fConexao);
  } catch (const std::exception& e) {
    throw Exception(QStringLiteral("Email") + MensagemDe(e));
  }
}

// ---------------------------------------------------------------------------
// Menus and side buttons

namespace {

// Tells whether keys typed into w would change something. A disabled or read-only box does not
// count, and a combo box counts only if text can be typed into it. Null and any other kind of
// widget give false.
bool Editavel(const QWidget* w) {
  if (!w || !w->isEnabled()) return false;
  if (auto* l = qobject_cast<const QLineEdit*>(w)) return !l->isReadOnly();
  if (auto* s = qobject_cast<const QAbstractSpinBox*>(w)) return !s->isReadOnly();
  if (auto* t = qobject_cast<const QTextEdit*>(w)) return !t->isReadOnly();
  if (auto* t = qobject_cast<const QPlainTextEdit*>(w)) return !t->isReadOnly();
  if (auto* c = qobject_cast<const QComboBox*>(w)) return c->isEditable();
  return false;
}

}  // namespace

// Decides whether a window popping up now could swallow keys. An open dialog or menu counts as
// typing, then an editable control with the focus, then a key within the last minute: 59999 ms
// counts and 60000 does not. Before the first key the clock gives -1, which does not count either.
bool TfrmPrincipal::OperadorDigitando() const {
  if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) return true;
  if (Editavel(QApplication::focusWidget())) return true;
  const qint64 ms = fUltimaTecla ? fUltimaTecla->MsDesde() : -1;
  return ms >= 0 && ms < 60000;
}

QString TfrmPrincipal::AvisoPeriodico() const { return fAvisoPeriodico->text(); }

// True means that the notice has been put in the status bar and must not open a window. False
// means that the operator is not typing and the caller is free to show it; an earlier notice in
// the bar is removed then, so that the two do not stand side by side.
bool TfrmPrincipal::AvisarSemTeclado(const QString& aviso) {
  if (!OperadorDigitando()) {
    fAvisoPeriodico->clear();
    fAvisoPeriodico->setToolTip(QString());
    return false;
  }
  // The first line in the status area, the whole notice in its tip.
  QString inteiro = aviso;
  // Messages in this program separate lines with a carriage return; the tip needs line feeds to
  // break them.
  inteiro.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  fAvisoPeriodico->setText(QStringLiteral("AVISO! Gere o arquivo do SPED e envie ao contador até o 5º dia útil do mês."));
  fAvisoPeriodico->setToolTip(inteiro);
  return true;
}

// Works out the title from the state of the windows alone, so it can be asked for at any moment.
// With the base "Tarv PDV 2.1" and the screen "Pessoas" in front it gives "Tarv PDV 2.1 -
// [Pessoas]"; with no visible screen, or one without a title, just the base.
QString TfrmPrincipal::TituloEsperado() const {
  // The current sub-window stays current while a dialog has the keyboard;
  // a hidden one (being released) is in front of nothing.
  QMdiSubWindow* frente = MdiArea ? MdiArea->currentSubWindow() : nullptr;
  if (frente && !frente->isVisible()) frente = nullptr;
  // In stacking order the last window is the topmost, so the search runs from the end and takes
  // the first visible one.
  if (!frente && MdiArea) {
    const QList<QMdiSubWindow*> janelas = MdiArea->subWindowList(QMdiArea::StackingOrder);
    for (qsizetype i = janelas.size() - 1; i >= 0 && !frente; --i)
      if (janelas.at(i)->isVisible()) frente = janelas.at(i);
  }
  const QString tela = frente ? frente->windowTitle() : QString();
  return tela.isEmpty() ? fTituloBase : fTituloBase + QStringLiteral(" - [") + tela + QLatin1Char(']');
}

// Setting the title triggers changeEvent, which asks for this method again. The guard stops that
// during the call, and the comparison stops it afterwards: an equal title is not set, so no new
// event follows.
void TfrmPrincipal::AtualizarTitulo() {
  if (fAtualizandoTitulo) return;
  const QString titulo = TituloEsperado();
  if (windowTitle() == titulo) return;
  // Puts the flag back to its old value on leaving, also if setting the title throws.
  const QScopedValueRollback<bool> guarda(fAtualizandoTitulo, true);
  setWindowTitle(titulo);
}

// The correction is queued so that it comes after the sub-window has finished writing its own
// text. Done at once, it could be overwritten again. While the program is closing the title is
// left alone.
void TfrmPrincipal::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // A maximized sub-window writes its own name into the frame's title, and
  // keeps an old one when windows close: the title is put back to the
  // screen really in front.
  if (event->type() == QEvent::WindowTitleChange && !fAtualizandoTitulo && !fFechando)
    QMetaObject::invokeMethod(this, [this] { AtualizarTitulo(); }, Qt::QueuedConnection);
}

// Null both when no such screen is open and when there is no registry, so callers can use it as a
// plain test.
QWidget* TfrmPrincipal::Aberto(const QString& classe) const { return MDIGlobal ? MDIGlobal->FindForm(classe) : nullptr; }

// Builds the side bar anew from the entries that are enabled now. It must be called after each
// change of user or rights, because the bar leaves out buttons instead of following later changes
// of rights by adding them.
void TfrmPrincipal::MontaBotao() {
  try {
    // The buttons follow the entries as the rights of the logged user leave them.
    AplicarDireitos();
    // The old bar goes once its own click (Login / Logout) has returned.
    auto* layout = static_cast<QHBoxLayout*>(centralWidget()->layout());
    // Taken out of the layout and hidden at once, so the new bar can take its place. Only the
    // deletion waits, since the button whose click led here may belong to the old bar.
    if (CategoryButtonsEx) {
      layout->removeWidget(CategoryButtonsEx);
      CategoryButtonsEx->hide();
      CategoryButtonsEx->deleteLater();
    }
    CategoryButtonsEx = new TCategoryButtonsEx(centralWidget());
    CategoryButtonsEx->setObjectName(QStringLiteral("CategoryButtonsEx"));
    CategoryButtonsEx->setFixedWidth(90);
    // Kept disabled until it is complete, and enabled at the end.
    CategoryButtonsEx->setEnabled(false);
    layout->insertWidget(0, CategoryButtonsEx);
    // entrada is the entry that the button runs and condicao the one whose right decides whether
    // the button appears. They usually agree, but the accounts buttons depend on the report
    // entries: ContasaPagar1 appears only if APagar1 is enabled.
    struct Botao {
      int categoria;
      const char* entrada;
      int imagem;
      const char* condicao;
    };
    static const Botao botoes[] = {
        {0, "TrocarSenha", 17, "TrocarSenha"},       {0, "LoginLogout1", 7, "LoginLogout1"},
        {0, "Sair", 16, "Sair"},                     {1, "Pessoas1", 8, "Pessoas1"},
        {1, "GrupodeProdutos1", 4, "GrupodeProdutos1"}, {1, "Produtos1", 9, "Produtos1"},
        {2, "PesquisadeProdutos1", 10, "PesquisadeProdutos1"}, {2, "EntradanoEstoque1", 12, "EntradanoEstoque1"},
        {2, "SadanoEstoqu1", 13, "SadanoEstoqu1"},   {2, "EfdSontegra1", 1, "EfdSontegra1"},
        {3, "ContasaPagar1", 6, "APagar1"},          {3, "ContasaReceber1", 5, "AReceber1"},
        {3, "LivroCaixa1", 2, "LivroCaixa1"},
    };
    TButtonCategoryEx* cats[4];
    const char* nomes[4] = {"Acesso", "Cadastro", "Estoque", "Financeiro"};
    for (int i = 0; i < 4; ++i) cats[i] = CategoryButtonsEx->AddCategoria(QString::fromLatin1(nomes[i]), clSkyBlue, true);
    for (const Botao& b : botoes) {
      TMenuItemEx* cond = fItens.value(QString::fromLatin1(b.condicao));
      TMenuItemEx* item = fItens.value(QString::fromLatin1(b.entrada));
      // An entry that the user may not use gets no button at all, rather than a grey one.
      if (!cond || !item || !cond->isEnabled()) continue;
      TButtonItem* bt = cats[b.categoria]->AddItem(item, true);
      bt->setObjectName(QStringLiteral("btn") + item->objectName());
      bt->setProperty("ImageIndex", b.imagem);
    }
    // The bar is as wide as its longest caption, so that none is cut.
    int largura = 90;
    for (TButtonCategoryEx* c : CategoryButtonsEx->Categorias())
      for (TButtonItem* bt : c->Items())
        largura = std::max(largura, bt->fontMetrics().horizontalAdvance(bt->text()) + 24);
    CategoryButtonsEx->setFixedWidth(largura);
    CategoryButtonsEx->setEnabled(true);
  } catch (const std::exception& e) {
    // The prefix tells which step failed; the exception goes on to the caller.
    throw Exception(QStringLiteral("CriaBotoes") + MensagemDe(e));
  }
}

// Renews the rights without touching the side bar.
void TfrmPrincipal::ControleMenu() { AplicarDireitos(); }

// The order of the steps decides who wins. The user's rights come first, then the entries that are
// open to everyone are enabled over them, and last any entry whose screen is not registered is
// disabled, whatever was granted before.
void TfrmPrincipal::AplicarDireitos() {
  // The rights of the logged user (nobody logged: no right).
  AplicarDireitosMenu(MainMenu, *UserControl1);
  if (fPrimeiroLogin)
    for (const TEntradaMenu& e : EntradasMenu())
      if (e.Oculto) fItens.value(QString::fromLatin1(e.Nome))->setVisible(true);
  // Always available.
  TMenuItemEx* fiscal = fItens.value(QStringLiteral("MenuFiscal1"));
  fiscal->setEnabled(true);
  // Goes two levels down because the table has no deeper entries. The fiscal menu is thereby
  // usable even with nobody logged in.
  for (TMenuItemEx* i : fiscal->Itens()) {
    i->setEnabled(true);
    for (TMenuItemEx* j : i->Itens()) j->setEnabled(true);
  }
  // The parent is enabled together with its entry; with the menu itself disabled, the system
  // update could not be reached.
  fItens.value(QStringLiteral("Manuteno1"))->setEnabled(true);
  fItens.value(QStringLiteral("AtualizarSistema1"))->setEnabled(true);
  // A screen that no subsystem has registered cannot open.
  for (const TEntradaMenu& e : EntradasMenu()) {
    // An entry without a class is a submenu or an action and has no screen to look for. Modal
    // classes are searched in the table of dialogs, the others in the MDI registry, so the modal
    // column must match the place where the class is registered.
    if (!*e.Classe) continue;
    const QString classe = QString::fromLatin1(e.Classe);
    const bool registrado = e.Modal ? ModalRegistrado(classe) : (MDIGlobal && MDIGlobal->Registrado(classe));
    if (!registrado) fItens.value(QString::fromLatin1(e.Nome))->setEnabled(false);
  }
}

// Runs an entry by name just as a click would, with the same checks and error handling. An unknown
// or disabled entry does nothing, and this keeps automatic openings within the user's rights.
void TfrmPrincipal::Executar(const QString& nome) {
  if (TMenuItemEx* item = fItens.value(nome)) {
    if (item->isEnabled()) item->trigger();
  }
}

// Says whether the entry may go on to open its screen. Many entries share one form class and tell
// it by shared variables what to show, so a second one must not start while the first is open. On
// false the operator has either been told or been given the open window in front; Clique then
// stops before changing those variables.
bool TfrmPrincipal::Guarda(const TEntradaMenu& e) {
  const QString n = QString::fromLatin1(e.Nome);
  // A refused entry leaves the open window of its kind in front, where the
  // operator finds what is already being done.
  auto recusa = [&](const char* classe, const char* texto) {
    // Returns true when it refused. The window is looked up again after the message, because the
    // message runs an event loop in which the window may change.
    QWidget* aberto = Aberto(QString::fromLatin1(classe));
    if (!aberto) return false;
    Mensagem(QString::fromUtf8(texto), windowTitle(), MB::OK | MB::ICONINFORMATION);
    TMDI::MostrarNaFrente(Aberto(QString::fromLatin1(classe)));
    return true;
  };
  // The same check without a message: the first open class of the list is simply brought to the
  // front. The order of the list is thus the order of preference.
  auto algum = [&](std::initializer_list<const char*> classes) {
    for (const char* c : classes)
      if (QWidget* aberto = Aberto(QString::fromLatin1(c))) {
        TMDI::MostrarNaFrente(aberto);
        return true;
      }
    return false;
  };
  // Payable, receivable and bank return all work on the same accounts list. The bank return needs
  // a logged operator as well, and that is tested after the window.
  if (n == QLatin1String("ContasaPagar1") || n == QLatin1String("ContasaReceber1") ||
      n == QLatin1String("Baixaporretornobancrio1")) {
    if (recusa("TlstContas", "Uma janela de contas está aberta.")) return false;
    if (n == QLatin1String("Baixaporretornobancrio1") && IdOperadorLogado.isEmpty()) {
      Mensagem(QStringLiteral("Não Existe nenhum Operador Cadastrado!"), windowTitle(), MB::OK | MB::ICONERROR);
      return false;
    }
    return true;
  }
  if (n == QLatin1String("EntradanoEstoque1") || n == QLatin1String("SadanoEstoqu1") ||
      n == QLatin1String("NFdeRetorno1"))
    return !recusa("TlstMovimentacaoNFe", "Uma janela do estoque já está aberta.");
  if (n == QLatin1String("Entradas1") || n == QLatin1String("Sadas1"))
    return !recusa("TlstTransferenciaLoja", "Uma janela da Transferência já está aberta.");
  if (n == QLatin1String("EntradaDeServicos1") || n == QLatin1String("SaidaDeServicos1"))
    return !recusa("TlstServicos", "Uma janela do serviço já está aberta.");
  if (n == QLatin1String("Pedidos1"))
    return !recusa("TfmdVendas", "A lista de vendas não pode ser acessada no modo de venda.");
  // The four process entries exclude each other's screens: with any of the three open, a click on
  // another entry only shows the open one.
  if (n == QLatin1String("Processos2") || n == QLatin1String("ManutenodeProcessos1") ||
      n == QLatin1String("ConfernciadeProcessos1") || n == QLatin1String("CriaoRpidadeProcessos1"))
    return !algum({"TlstCriaProcessos", "TfmdCriaProcessos", "TfrmManutencaoProcessos"});
  if (n == QLatin1String("AReceber1") || n == QLatin1String("Recebidas1") || n == QLatin1String("APagar1") ||
      n == QLatin1String("Pagas1"))
    return !algum({"TrptContas"});
  // These check their own class, so a second click on the entry leads back to the window that is
  // already there.
  if (n == QLatin1String("VendaDireta1") || n == QLatin1String("VendaBalcao1") || n == QLatin1String("EfdSontegra1") ||
      n == QLatin1String("Fortes1"))
    return !algum({e.Classe});
  // The report shares this query with whoever has it active now, so it is not opened meanwhile;
  // the refusal is silent.
  if (n == QLatin1String("Processos3") && DM1 && DM1->Consultas && DM1->Consultas->zqProcessos &&
      DM1->Consultas->zqProcessos->Active())
    return false;
  return true;
}

// Opens the class named in the row, either as a dialog that is run here and destroyed on return,
// or as an MDI screen that stays open after this method has ended. The adjustments for single
// entries are made only on a screen that has just been created.
void TfrmPrincipal::AbrirClasse(const TEntradaMenu& e) {
  const QString classe = QString::fromLatin1(e.Classe);
  const QString n = QString::fromLatin1(e.Nome);
  if (e.Modal) {
    std::unique_ptr<QDialog> d = CriarModal(classe, this);
    // No factory, or one that made nothing: there is nothing to run.
    if (!d) return;
    // The MFD report serves two entries: the mirror ("E") and the file ("A").
    if (n == QLatin1String("EspelhoMFD1")) d->setProperty("Tipo", QStringLiteral("E"));
    // Set before the dialog runs, since both entries use the same class and it can tell them apart
    // only by this property.
    if (n == QLatin1String("ArqMFD1")) d->setProperty("Tipo", QStringLiteral("A"));
    ExecutarModal(d.get());
    return;
  }
  if (!MDIGlobal) return;
  // An open screen is only shown again and keeps its state; none of the settings further down are
  // applied to it a second time.
  if (QWidget* aberto = MDIGlobal->FindForm(classe)) {
    TMDI::MostrarNaFrente(aberto);
    return;
  }
  MDIGlobal->CriaForm(classe);
  QWidget* novo = MDIGlobal->FindForm(classe);
  // CriaForm returns false in any case, so success is recognised by the window itself. After a
  // failed creation FormCriado still names an earlier window; comparing the two keeps the settings
  // below off the wrong screen.
  if (!novo || novo != MDIGlobal->FormCriado()) return;
  if (n == QLatin1String("ManutenodeProcessos1") || n == QLatin1String("ConfernciadeProcessos1")) {
    // One form serves maintenance and checking. The closing button is visible only for checking,
    // and the title says which of the two was opened.
    const bool conferencia = n == QLatin1String("ConfernciadeProcessos1");
    if (auto* b = novo->findChild<QWidget*>(QStringLiteral("btnEncerrar"))) b->setVisible(conferencia);
    novo->setWindowTitle(conferencia ? QStringLiteral("Conferência de Processos") : QStringLiteral("Manutenção de Processos"));
  }
  if (n == QLatin1String("VendaBalcao1")) {
    // The sale takes F8 and F11 for itself while it is open; they come back
    // to their entries when it goes, however it is closed.
    fItens.value(QStringLiteral("CriaoRpidadeProcessos1"))->setShortcut(QKeySequence());
    // Two users of one shortcut would make it ambiguous and Qt would run neither, so the menu
    // gives F11 up, as it did F8 in the line before.
    fItens.value(QStringLiteral("ContasaReceber1"))->setShortcut(QKeySequence());
    connect(novo, &QObject::destroyed, this, [this] { AtalhosDaVenda(); });
  }
  // The screens that another subsystem prepares through ConfigurarTela. The hook receives the
  // entry's name and not the class, so one class can be prepared differently for different
  // entries.
  static const QStringList configurados = {
      QStringLiteral("VendaDireta1"),         QStringLiteral("VendaBalcao1"),
      QStringLiteral("PesquisadeProdutos1"),  QStringLiteral("ManutenodeProcessos1"),
      QStringLiteral("ConfernciadeProcessos1"), QStringLiteral("CriaoRpidadeProcessos1"),
      QStringLiteral("EfdSontegra1"),         QStringLiteral("Fortes1")};
  if (configurados.contains(n) && Integracoes().ConfigurarTela) Integracoes().ConfigurarTela(n, novo);
}

// Decides what a click does, from the special to the general: the shell's own actions, fiscal
// functions, actions registered by other subsystems, and last the screen named in the row. The
// first match ends the method. Exceptions pass to LigarEntrada, which shows them.
void TfrmPrincipal::Clique(const TEntradaMenu& e) {
  const QString n = QString::fromLatin1(e.Nome);
  // Actions of the shell itself.
  if (n == QLatin1String("Acesso")) return AcessoClick();
  if (n == QLatin1String("TrocarSenha")) return TrocarSenhaClick();
  if (n == QLatin1String("LoginLogout1")) return LoginLogout1Click();
  if (n == QLatin1String("okenCliente1")) return TokenClick(true);
  if (n == QLatin1String("okenDesconto1")) return TokenClick(false);
  if (n == QLatin1String("Sair")) return SairClick();
  if (n == QLatin1String("AtualizarSistema1")) return AtualizarSistema1Click();
  if (n == QLatin1String("NovaEmpresa1")) return NovaEmpresa1Click();
  if (n == QLatin1String("Configuraes1")) return Configuraes1Click();
  if (n == QLatin1String("RelatriodeEncerrantes1") || n == QLatin1String("ransfMesas1") ||
      n == QLatin1String("AbastecimentosPendentes1")) {
    Mensagem(QStringLiteral("Função não suportada para este PAF-ECF."), windowTitle(), MB::OK | MB::ICONINFORMATION);
    return;
  }
  // Handled here so that it ends without a message and does not reach the registered actions.
  if (n == QLatin1String("VendasdoPerodo1")) return;
  // Fiscal readings and files need the fiscal day open.
  static const QStringList diaFiscal = {QStringLiteral("LX1"),    QStringLiteral("LMF1"),
                                        QStringLiteral("ArqMF1"), QStringLiteral("ArqMFD1"),
                                        QStringLiteral("EspelhoMFD1"), QStringLiteral("IdentificaodoPAFECF1"),
                                        QStringLiteral("ParmetrosdeConfigurao1")};
  // Must stand before the next test, which already uses the printer.
  if (diaFiscal.contains(n) && !fECF) {
    // A shop without a fiscal printer is told so, not left with nothing.
    Mensagem(QStringLiteral("ECF não configurada no sistema."), windowTitle(), MB::OK | MB::ICONINFORMATION);
    return;
  }
  // A closed fiscal day ends the click here without a further message from this method.
  if (diaFiscal.contains(n) && !fECF->ChecaDiaFiscalAberto()) return;
  if (n == QLatin1String("LX1")) return fECF->LeituraX();
  if (n == QLatin1String("IdentificaodoPAFECF1") || n == QLatin1String("ParmetrosdeConfigurao1")) {
    TAmpulheta ampulheta;
    // The data is read once and serves either report; of the second one only the laudo is used.
    // The wait cursor lasts until the printer has taken the lines.
    const TDadosPAF dados = fECF->DadosPAF();
    if (n == QLatin1String("IdentificaodoPAFECF1"))
      fECF->ImprimeRelatorioGerencial(QStringLiteral("IDENTIF PAF-ECF"), LinhasIdentificacaoPAF(dados));
    else
      fECF->ImprimeRelatorioGerencial(QStringLiteral("RELATÓRIO GEREN"), LinhasParametrosConfiguracao(dados.Laudo));
    return;
  }
  if (n == QLatin1String("CupomAutomtico1")) {
    // The automatic coupon does not run beside these three screens. Unlike Guarda, this only
    // reports and does not bring the open screen to the front.
    for (const char* c : {"TlstMovimentacaoNFe", "TfrmVendaBalcao", "TlstPessoas"})
      if (Aberto(QString::fromLatin1(c))) {
        Mensagem(QStringLiteral("Uma janela do estoque já está aberta."), windowTitle(), MB::OK | MB::ICONINFORMATION);
        return;
      }
    if (!fECF || !fECF->ChecaConexao(false)) {
      Mensagem(QStringLiteral("Impressora Desligada."), windowTitle(), MB::OK | MB::ICONERROR);
      return;
    }
  }
  // Actions that belong to other subsystems.
  const auto acao = Integracoes().Acoes.constFind(n);
  // A registered action replaces the opening of the screen even when the row names a class,
  // because it is looked up before the class is used.
  if (acao != Integracoes().Acoes.constEnd()) {
    (*acao)(*this);
    return;
  }
  // Reached only by entries without a class for which nobody registered an action. The SAT
  // operations explain themselves by an exception that LigarEntrada shows; any other entry does
  // nothing.
  if (e.Classe[0] == 0) {
    // A SAT operation without the SAT implementation.
    static const QHash<QString, QString> sat = {
        {QStringLiteral("AtualizarSAT1"), QStringLiteral("AtualizarSAT")},
        {QStringLiteral("ExtrairLogs1"), QStringLiteral("ExtrairLogs")},
        {QStringLiteral("ComunicarCertificado1"), QStringLiteral("ComunicarCertificado")},
        {QStringLiteral("Bloquear1"), QStringLiteral("Bloquear")},
        {QStringLiteral("Desbloquear1"), QStringLiteral("Desbloquear")},
        {QStringLiteral("ConsultarStatusOperacional1"), QStringLiteral("ConsultarStatusOperacional")},
        {QStringLiteral("ConsultarSATMFe1"), QStringLiteral("ConsultarSATMFe")},
        {QStringLiteral("esteFimaFim1"), QStringLiteral("TesteFimaFim")}};
    if (sat.contains(n))
      throw Exception(QStringLiteral("TfrmPrincipal.") + sat.value(n) + QStringLiteral(": \rSAT/MFe não inicializado\r"));
    return;
  }
  // Has to come before the assignments below: they change what the open list reads, and a refused
  // click must leave them untouched.
  if (!Guarda(e)) return;
  // Selections read by the screen about to open.
  if (n == QLatin1String("ContasaPagar1")) TipoContaAtual = QStringLiteral("D");
  if (n == QLatin1String("ContasaReceber1")) TipoContaAtual = QStringLiteral("C");
  // The four account reports share one class. The pair of variables selects among them: "D" with
  // false for APagar1, "D" with true for Pagas1, and "C" in the same way for AReceber1 and
  // Recebidas1.
  if (n == QLatin1String("APagar1") || n == QLatin1String("Pagas1")) {
    TipoContaAtual = QStringLiteral("D");
    ContasBaixadas = n == QLatin1String("Pagas1");
  }
  if (n == QLatin1String("AReceber1") || n == QLatin1String("Recebidas1")) {
    TipoContaAtual = QStringLiteral("C");
    ContasBaixadas = n == QLatin1String("Recebidas1");
  }
  // "E" for entries and "S" for exits. Stock movements and transfers between shops use the same
  // variable, each with a class shared by both directions.
  if (n == QLatin1String("EntradanoEstoque1") || n == QLatin1String("Entradas1")) ModoMovimentacao = QStringLiteral("E");
  if (n == QLatin1String("SadanoEstoqu1") || n == QLatin1String("Sadas1")) ModoMovimentacao = QStringLiteral("S");
  if (n == QLatin1String("EntradaDeServicos1")) ServicoSaida = false;
  if (n == QLatin1String("SaidaDeServicos1")) ServicoSaida = true;
  if (n == QLatin1String("Pedidos1")) ModoVendaDireta = false;
  if (n == QLatin1String("VendaDireta1")) ModoVendaDireta = true;
  AbrirClasse(e);
}

// The administration may have changed the rights of the user who is logged in, so they are read
// again and then laid over the buttons and the menu. Reloading must come first, or the old rights
// would be applied once more.
void TfrmPrincipal::AcessoClick() {
  TfrmAcessoUsuarios d(*UserControl1, &fEmail, this);
  ExecutarModal(&d);
  UserControl1->RecarregarDireitos();
  MontaBotao();
  ControleMenu();
}

void TfrmPrincipal::TrocarSenhaClick() {
  TfrmTrocarSenha d(*UserControl1, false, QString(), this);
  ExecutarModal(&d);
}

// Goes through closeEvent, so leaving by the menu asks the same question as the window's close
// button.
void TfrmPrincipal::SairClick() { close(); }

// Shows the stored release code of the customer or the discount, making one on first use. The code
// is kept in the settings in encrypted form and stays the same from call to call until the stored
// value is emptied or can no longer be read.
void TfrmPrincipal::TokenClick(bool cliente) {
  const QString chave = cliente ? QStringLiteral("SenhaCliente") : QStringLiteral("SenhaDesconto");
  const QString gravado = GetConfig(QStringLiteral("InfoGeral"), chave, QString(), fConexao).toString();
  QString codigo;
  try {
    codigo = gravado.isEmpty() ? QString() : UValidadores::Descriptografar(gravado, CodigoSistema, 2);
  } catch (const std::exception&) {
    codigo.clear();  // an unreadable value gets a new code
  }
  if (codigo.isEmpty()) {
    codigo = GerarTextoAleatorio(4, 2);
    // Only a new code is stored; an existing one is shown without writing to the settings.
    SetConfig(QStringLiteral("InfoGeral"), chave, UValidadores::Criptografar(codigo, CodigoSistema, 2), true, fConexao);
  }
  MensagemTempo((cliente ? QStringLiteral("Token para liberação do Cliente:\r")
                         : QStringLiteral("Token para liberação do Desconto:\r")) +
                    codigo,
                windowTitle(), 10, TTipoMensagem::tmAvisoAutomatico, false);
}

// A settings screen that is already open is only brought to the front, without asking again.
// Otherwise the password is asked before the screen is created, since this entry does not pass
// through Guarda and AbrirClasse.
void TfrmPrincipal::Configuraes1Click() {
  if (QWidget* aberto = Aberto(QStringLiteral("TfrmConfiguracoes"))) {
    TMDI::MostrarNaFrente(aberto);
    return;
  }
  QString senha;
  // Leaving the password dialog ends here without a message; a wrong entry gets one below.
  if (!PedirSenha(QStringLiteral("Configurações"), QStringLiteral("Por favor digite a senha."), QString(), senha)) return;
  if (senha != UValidadores::SenhaDeSuporte()) {
    Mensagem(QStringLiteral("Somente o suporte técnico tem acesso."), QStringLiteral("Acesso restrito"),
             MB::OK | MB::ICONERROR);
    return;
  }
  if (MDIGlobal) MDIGlobal->CriaForm(QStringLiteral("TfrmConfiguracoes"));
}

// Makes a configuration file for another company by copying a base file that the user picks. The
// running program keeps its own company; nothing is opened or switched here.
void TfrmPrincipal::NovaEmpresa1Click() {
  if (!DM1) return;
  TDialogoArquivoDM1& d = DM1->OpenDialog;
  // The file dialog is shared through DM1, so its filter is saved and put back right after the
  // dialog, before the result is judged. A cancelled choice therefore restores it as well.
  const QString filtro = d.Filter;
  d.Title = QStringLiteral("Selecione o arquivo de base");
  d.Filter = QStringLiteral("Configuração|*.cfg");
  d.InitialDir = PastaPrograma;
  d.FileName.clear();
  const bool ok = d.Execute();
  const QString base = d.FileName;
  d.Filter = filtro;
  if (!ok) return;
  QString nome;
  // Asks again as long as the name is blank or consists of spaces; only cancelling leaves the loop
  // without a name.
  while (nome.trimmed().isEmpty()) {
    bool aceito = false;
    nome = QInputDialog::getText(this, windowTitle(), QStringLiteral("Informe resumidamente o nome da empresa"),
                                 QLineEdit::Normal, QString(), &aceito);
    if (!aceito) return;
  }
  const QString destino = ArquivoDeEmpresa(nome.trimmed(), PastaPrograma);
  // QFile::copy does not overwrite, so an earlier file of the same company has to go first.
  QFile::remove(destino);
  if (!QFile::copy(base, destino)) {
    Mensagem(QStringLiteral("Não foi possível criar o arquivo %1.").arg(destino), windowTitle(), MB::OK | MB::ICONERROR);
    return;
  }
  Mensagem(QStringLiteral("Arquivo de empresa criado com sucesso!\rPor favor use o Gerenciador do Tarv para configurar o "
                          "arquivo."),
           windowTitle(), MB::OK | MB::ICONINFORMATION);
}

// The check made on request: an error is not caught here but goes up to LigarEntrada and is shown
// there. The wait cursor is restored on the way.
void TfrmPrincipal::AtualizarSistema1Click() {
  TAmpulheta ampulheta;
  TAtualizador atualizador;
  atualizador.SetConector(fConexao);
  atualizador.SetVersaoBD(VersaoBDGlobal);
  TRetornoAtualizacao retorno;
  atualizador.Execute(Manual, retorno);
}

// ---------------------------------------------------------------------------
// Closing

QString TfrmPrincipal::ArquivoBackupAutomatico(const QDate& data) const {
  // One name per day: for the database "loja" on 5 March 2024 it is "Backup/loja_autoBkp_
  // 20240305.sql" in the program folder, with a blank before the date. A second closing on the
  // same day uses the same name.
  return QDir(PastaPrograma).filePath(QStringLiteral("Backup/") + fConexao.databaseName() + QStringLiteral("_autoBkp_") +
                                      QLatin1Char(' ') + data.toString(QStringLiteral("yyyyMMdd")) +
                                      QStringLiteral(".sql"));
}

// Decides whether the window may close. Open work screens forbid it with a message; with none, or
// with just the login screen, the user is asked.
bool TfrmPrincipal::FormCloseQuery() {
  const QList<QMdiSubWindow*> filhos = MdiArea->subWindowList();
  const bool soLogin = filhos.size() == 1 && filhos.first()->widget() &&
                       TMDI::NomeDaClasse(filhos.first()->widget()) == kLogin;
  if (filhos.isEmpty() || soLogin)
    return Mensagem(QStringLiteral("Deseja encerrar a aplicação?"), TituloDoPrograma(),
                    MB::YESNO | MB::ICONQUESTION) == IDYES;
  Mensagem(QStringLiteral("O sistema não pode ser encerrado.\rUma ou mais telas estão abertas."), windowTitle(),
           MB::OK | MB::ICONWARNING);
  return false;
}

// The last work of the day, done after the user has agreed to close: the day end of the card
// payments and the automatic backup. Neither can stop the closing. If the settings cannot be read,
// both are left out.
void TfrmPrincipal::FormClose() {
  TConfigIni* config = nullptr;
  try {
    config = TConfigIni::GetInstance();
  } catch (const std::exception&) {
    return;
  }
  if (config->TEF().AtivarTEF() && TEFGlobal && Integracoes().FinalizaDiaTEF) {
    try {
      Integracoes().FinalizaDiaTEF();
    } catch (...) {
      // The day end of the card payments is not worth holding the closing.
    }
  }
  if (config->BackupAutomatico()) {
    TBackup backup;
    backup.SetConector(fConexao);
    const QString arquivo = ArquivoBackupAutomatico(QDate::currentDate());
    backup.SetLocal(arquivo);
    const bool feito = backup.Execute(true);
    const QString ultimo = GetConfig(QStringLiteral("Backup"), QStringLiteral("data"), QString(), fConexao).toString();
    // The date of the last backup is read after the automatic one has run. If it is not today's,
    // the backup window opens so that the user can make one by hand; otherwise the program closes
    // without it.
    if (ultimo != QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))) {
      TfrmBackup d(fConexao, this);
      // The window says what the automatic backup just did.
      d.Status(feito ? QStringLiteral("Backup automático gravado em %1.").arg(QDir::toNativeSeparators(arquivo))
                     : QStringLiteral("O backup automático não foi feito: clique em \"Backup\" para fazê-lo agora."));
      ExecutarModal(&d);
    }
  }
}

// Every way of closing the window ends here. Normally the question comes first and FormClose after
// it; when the login was cancelled fFechando is already set and both are skipped. Ignoring the
// event keeps the window open.
void TfrmPrincipal::closeEvent(QCloseEvent* event) {
  if (!fFechando && !FormCloseQuery()) {
    event->ignore();
    return;
  }
  // The start-up query stops with the program (its end is waited for when
  // the window goes).
  if (fConsultaEnvios) fConsultaEnvios->requestInterruption();
  if (!fFechando) FormClose();
  // Put back so that the flag serves one closing only: if the window is shown again, the next
  // close asks as usual.
  fFechando = false;
  event->accept();
}
