#include "app/UInstalarPrograma.h"

#include "app/UAcoesSAT.h"
#include "app/UDocumentosPedidoVenda.h"
#include "app/UEmissorNFeVenda.h"
#include "app/UEntradaManualVenda.h"
#include "app/UInstalarPAF.h"
#include "app/UImpressaoBoleto.h"
#include "app/ULeitorRetornoBoleto.h"
#include "app/URaizXMLVenda.h"

#include "backoffice/UPedidos.h"
#include "backoffice/forms/UProcessosTelas.h"
#include "backoffice/forms/UReprocessarPedido.h"
#include "backoffice/forms/UfmdVendas.h"
#include "backoffice/impressos/UDocumentosImpressos.h"
#include "backoffice/impressos/UrptRetornoBancario.h"
#include "backoffice/uBloServico.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UGetSerial.h"
#include "devices/forms/URegistroDevices.h"
#include "dfe/nfe/VOZaNFeDANFeRLClass.h"
#include "dfe/nfe/VOZaNFeDANFeRLPaisagem.h"
#include "dfe/nfe/VOZaNFeDANFeRLRetrato.h"
#include "dfe/nfe/VOZaNFeDANFeRLSimplificado.h"
#include "dfe/forms/VOZaDFeRelatorioImpressao.h"
#include "documents/forms/UStatusEmissorNFe.h"
#include "documents/forms/UlstAIDF.h"
#include "documents/forms/UlstMovimentacaoNFe.h"
#include "documents/uBloMovimentacao.h"
#include "ecf/UVURaDOR.h"
#include "ecf/forms/UECFConfiguracoes.h"
#include "ecf/forms/UFormMsgVURaDOR.h"
#include "ecf/voza/VURaDOR.h"
#include "ecf/voza/drivers/VURaDORFiscNET.h"
#include "ecf/voza/drivers/bematech/VURaDORBematech.h"
#include "ecf/voza/drivers/daruma/VURaDORDaruma.h"
#include "ecf/voza/drivers/VURaDORSwedaSTX.h"
#include "ecf/voza/drivers/epson/VURaDOREpson.h"
#include "ecf/voza/drivers/escecf/VURaDOREscECF.h"
#include "ecf/voza/drivers/VURaDORSegundoGrupo.h"
#include "finance/forms/UDocumentosFinanceiros.h"
#include "fiscalfiles/VOZaIBPTax.h"
#include "fiscalfiles/forms/UfrmSped.h"
#include "backoffice/forms/UProspeccaoTelas.h"
#include "documents/uEmissorNFe.h"
#include "documents/uConsultaEnviosNFe.h"
#include "documents/uEmissorVOZaNFe.h"
#include "finance/forms/URelatoriosOperacoes.h"
#include "reports/forms/UrptComissao.h"
#include "finance/operations/URetornoBancario.h"
#include "registers/forms/UTabelaPrecos.h"
#include "registers/forms/UfrmFornecedorProduto.h"
#include "sale/controller/uVendaServicos.h"
#include "sale/screen/UVendaBalcaoComandos.h"
#include "sale/screen/UVendaBalcaoFiscal.h"
#include "sale/screen/UVendaBalcaoTEF.h"
#include "sale/screen/UfrmReimprimir.h"
#include "sale/screen/UfrmSelecionaMaquinetaPOS.h"
#include "sale/screen/UfrmVendaBalcao.h"
#include "sale/till/UControleCaixa.h"
#include "sale/till/forms/UFormulariosCaixa.h"
#include "sale/till/forms/UfrmVisualizarCaixa.h"
#include "sat/forms/VOZaSATExtratoImpressao.h"
#include "sat/forms/uSelecionaMaquinaPOS.h"
#include "sat/uSatFactory.h"
#include "sat/uVendaSAT.h"
#include "schema/UBackupRestore.h"
#include "schema/UChavesDoModelo.h"
#include "shell/UConfig.h"
#include "shell/UModuloDados.h"
#include "shell/forms/UDM1.h"
#include "shell/forms/UDialogosQt.h"
#include "shell/forms/UPrincipal.h"
#include "stock/UControleEntrega.h"
#include "stock/forms/UTelasEstoque.h"
#include "stock/uTransferenciaEntreLojas.h"
#include "tef/forms/UJanelasTEF.h"
#include "tef/uTEFFactory.h"

#include <QtNetwork/QNetworkInformation>
#include <QtWidgets/QDialog>

#include <memory>

namespace {

// The card payments of the start sequence: the client made by the factory
// (its error shown and logged, the program going on without card payments)
// and the day end when the main form closes.
void InstalarTEF() {
  RegistrarJanelasTEF();
  Integracoes().GetTTEF = []() -> std::shared_ptr<ATEF> {
    try {
      return TTEFFactory::GetTTEF(DM1 ? DM1->ZConnection() : QSqlDatabase());
    } catch (const Exception& e) {
      GravarLogErro(e.Message());
      Mensagem(e.Message(), QStringLiteral("TEF"), MB::OK | MB::ICONERROR);
      return nullptr;
    }
  };
  Integracoes().FinalizaDiaTEF = [] {
    if (TEFGlobal) TEFGlobal->FinalizaDia();
  };
  // A card left pending by an earlier run follows its sale in the database.
  DefinirConsultaVendaCartao([](const TIdentidadeCartao& cartao) {
    return DM1 ? SituacaoVendaDoCartao(DM1->ZConnection(), cartao) : TSituacaoVendaCartao::Desconhecida;
  });
}

// The SAT of the start sequence: the instance made by the factory (its
// error shown and logged, the program going on without SAT).
void InstalarSAT() {
  Integracoes().GetTSat = []() -> std::shared_ptr<ISat> {
    try {
      return TSatFactory::GetTSat(DM1 ? DM1->ZConnection() : QSqlDatabase());
    } catch (const Exception& e) {
      GravarLogErro(e.Message());
      Mensagem(e.Message(), QStringLiteral("SAT"), MB::OK | MB::ICONERROR);
      return nullptr;
    }
  };
}

// The VFP-e payment window chooses its card terminal in the counter sale's
// picker (over the data module's query, as the sale screen does).
class TSelecaoMaquinaPOSVenda : public ISelecionaMaquinaPOS {
 public:
  bool Selecionar(QWidget* Pai, QSqlDatabase, TMaquinaPOS& Maquina) override {
    TMaquinaPOSEscolhida escolhida;
    if (!TfrmSelecionaMaquinaPOS::Selecionar(Pai, escolhida)) return false;
    Maquina.ChaveRequisicao = escolhida.ChaveRequisicao;
    Maquina.Serial = escolhida.Serial;
    Maquina.CodigoEstabelecimento = escolhida.CodigoEstabelecimento;
    Maquina.Adquirente = escolhida.Adquirente;
    return true;
  }
};

// The store transfer import links a sender's products on the supplier-product link screen.
class TAssociacaoProdutosQt : public IAssociacaoProdutos {
 public:
  bool Associar(QSqlDatabase conexao, TListaFornecedorProduto& lista) override {
    TfrmFornecedorProduto f(nullptr, conexao);
    f.Execute(&lista);
    return f.exec() == QDialog::Accepted;
  }
};

// The points exchange opens its new movement in the movement list.
class TTelasMovimentacaoLista : public ITelasMovimentacao {
 public:
  void AbrirMovimentacao(QWidget*, const QString& modoMov, std::int64_t idMovimentacao) override {
    AbrirMovimentacaoNaLista(modoMov, idMovimentacao);
  }
};

}  // namespace

void InstalarPrograma() {
  // The windows the program has open, for the error log and the one-copy rule.
  SetListarJanelas(ListarJanelasQt);
  // What keeps a row from being deleted: every foreign key of the model,
  // besides the delete check's own list.
  DefinirChavesDoModelo(&ChavesQueImpedemApagar);

  // Right after a restore's swap, before it says it is done: the schema
  // upgrade of an older program's backup, and the routines and triggers the
  // restored database lacks (a backup made without them).
  SetAposRestore([](QSqlDatabase conexao) {
    AtualizarBancoRestaurado(conexao, ConfigIniGlobal && ConfigIniGlobal->Sincronizar(), 600);
  });

  // The run's till control, built on the main connection by the database
  // check, freed before the data module closes that connection: the till on
  // the fiscal printer (its receipts on the printer when the station has
  // one).  The PAF-ECF: the sale's coupon, readings and counters, the start
  // sequence's printer, the fiscal menu's files and the sale's management
  // report.
  InstalarPAF();
  // The till forms (supply, withdrawal, expense, cash count, reprint) and
  // the view of a shift's report.
  InstalarFormulariosCaixa();
  DefinirVisualizarCaixa(&TfrmVisualizarCaixa::Exibir);

  // The sale controller asks through the "Impressão TEF" box whether to print a
  // card receipt again, and fills the CF-e data of a sale through the SAT road.
  DefinirPerguntaReimpressaoTEF(
      [] { return ConfirmarImpressaoTEF(QStringLiteral("Deseja continuar a impressão do Comprovante?"), true); });
  DefinirPreencherCFe([](QSqlDatabase conector, TSATDto& dto, TVendaDto* venda, TListaFormaPgto* pagamentos,
                         Currency troco) { TVendaSAT(conector, dto, venda, pagamentos, troco); });

  // Card payments and the SAT of the start sequence.
  InstalarTEF();
  InstalarSAT();
  // The operations of the "SAT/MFe" menu on the station's SAT.
  InstalarAcoesSAT();
  // The spooler receipt printers' printer object and the settings form's printer lists.
  RegistrarDevices();
  // The settings form's fiscal printer: the station's printer, when it has one.
  InstalarECFConfiguracoes();
  // The stock resolver's pickers, lookup list and kit prompt.
  InstalarTelasEstoque();
  SetAssociacaoProdutos(std::make_unique<TAssociacaoProdutosQt>());
  // The printer and preview of the report CF-e receipt, and of the fiscal
  // documents' reports (receipts, DANFE, events, voiding).
  InstalarImpressaoExtratoSAT();
  InstalarImpressaoRelatorios();
  // A finished counter sale becomes its fiscal movement, numbered from the
  // AIDF series with its access key.
  DefinirFabricaMovimentacao(
      [](QSqlDatabase conector) -> std::unique_ptr<IMovimentacaoBlo> { return std::make_unique<TMovimentacaoBlo>(conector); });
  // A finished sale with service lines leaves its service order (ISS, PIS, COFINS).
  DefinirFabricaServico(
      [](QSqlDatabase conector) -> std::unique_ptr<IServicoBlo> { return std::make_unique<TServicoBlo>(conector); });
  // The DANFE of the NF-e (model 55): A4 portrait, A4 landscape, simplified.
  TVOZaNFeDANFeRL::RegistrarLayout(tiRetrato, &TfrlDANFeRLRetrato::Criar);
  TVOZaNFeDANFeRL::RegistrarLayout(tiPaisagem, &TfrlDANFeRLPaisagem::Criar);
  TVOZaNFeDANFeRL::RegistrarLayout(tiSimplificado, &TfrlDANFeRLSimplificado::Criar);
  // The sale's NFC-e is built from its movement on the emitter's NF-e component.
  DefinirRaizXML([](QSqlDatabase conector, IEmissorNFe& emissor) -> std::unique_ptr<IRaizXML> {
    return std::make_unique<TRaizXMLVenda>(conector, emissor);
  });
  // The NFC-e emitter of finishing, reprint and cancel: the web-service
  // emitter of the factory, with its status window.
  DefinirEmissorNFe(&TEmissorNFeVenda::Criar);
  InstalarStatusEmissorNFe();
  // The start sequence asks the authority for every key this company posted
  // without an answer, through the web-service emitter's query by key, on a
  // thread of its own.
  Integracoes().ConsultarEnviosSemResposta = [](QSqlDatabase conexao, TIntegracoesPrincipal::TSaidaConsulta linha,
                                                TIntegracoesPrincipal::TSaidaConsulta log) -> std::unique_ptr<QThread> {
    return TConsultaEnviosNFe::Iniciar(conexao, Empresa.CNPJ, std::move(linha), std::move(log));
  };
  // The MDF-e emitter's own status window.
  InstalarStatusEmissorMDFe();
  // "Retorno Bancário" reads the bank's file through the bank-slip component.
  SetLeitorRetorno(std::make_unique<TLeitorRetornoBoleto>());
  // Slips print through the report layouts, with their preview and print dialog.
  InstalarImpressaoBoleto();
  // The movement list (and its record form) for the screens that open a
  // movement, and the AIDF list's number voiding.
  SetTelasMovimentacao(std::make_unique<TTelasMovimentacaoLista>());
  // The commission and points reports printed by the reports subsystem.
  DefinirInutilizacaoNFe(&AbrirInutilizacaoNFe);
  // Enter on the counter sale's empty code box: the manual item dialog.
  DefinirEntradaManual(std::make_unique<TEntradaManualVenda>());
  // The VFP-e window's card terminal.
  SetSelecionaMaquinaPOS(std::make_unique<TSelecaoMaquinaPOSVenda>());
  // The Urano, Elgin, Sweda and Epson printers drive the fiscal printer component.
  InstalarFabricaVURaDOR();
  InstalarFormMsgVURaDOR();
  // Urano and Elgin printers speak FiscNET.
  InstalarDriverFiscNET();
  // Bematech printers of the component speak their own serial protocol.
  InstalarDriverBematech();
  // Sweda printers speak STX.
  InstalarDriverSwedaSTX();
  // Daruma printers of the component speak their ESC and FS command sets.
  InstalarDriverDaruma();
  // Epson printers speak their own framed protocol (or go through Epson's library).
  InstalarDriverEpson();
  // Printers of any maker speaking the EscECF command set (serial or Epson's library).
  InstalarDriverEscECF();
  // The second group and the non-fiscal printer: driver objects whose
  // protocols this version does not speak (they say so, naming the model).
  InstalarDriversSegundoGrupo();

  // "Venda Direta" hands the counter-sale screen the main menu's entries
  // whose shortcuts it takes over (F8, F11).
  Integracoes().ConfigurarTela = [](const QString& entrada, QWidget* tela) {
    // "Venda Direta": the order screen on a new order controller of its own.
    if (entrada == QLatin1String("VendaDireta1")) {
      if (auto* pedido = qobject_cast<TfmdVendas*>(tela))
        pedido->ExecutarProprio(std::make_unique<TVenda>(pedido->Conexao(), TModoVenda::Pedidos));
      return;
    }
    // "Conferência de Processos" purges the processes closed over a year
    // ago; "Criação Rápida de Processos" starts a new process at once.
    if (entrada == QLatin1String("ConfernciadeProcessos1")) {
      if (auto* manutencao = qobject_cast<TfrmManutencaoProcessos*>(tela)) manutencao->ApagarProcessos();
      return;
    }
    if (entrada == QLatin1String("CriaoRpidadeProcessos1")) {
      if (auto* criacao = qobject_cast<TfmdCriaProcessos*>(tela)) criacao->NovoRapido();
      return;
    }
    if (entrada != QLatin1String("VendaBalcao1")) return;
    if (auto* venda = qobject_cast<TfrmVendaBalcao*>(tela)) {
      QWidget* principal = venda->window();
      venda->MenuProcesso = principal->findChild<QAction*>(QStringLiteral("CriaoRpidadeProcessos1"));
      venda->MenuContas = principal->findChild<QAction*>(QStringLiteral("ContasaReceber1"));
    }
  };

  // The start sequence's IBPT step runs when the computer reports a
  // connection to the Internet, as the system's network information tells
  // it; a computer that cannot tell reports none.
  Integracoes().ConectadoInternet = [] {
    // A station set to work offline (TARV_SEM_INTERNET=1) never downloads at start.
    if (qEnvironmentVariableIntValue("TARV_SEM_INTERNET") == 1) return false;
    if (!QNetworkInformation::instance() && !QNetworkInformation::loadDefaultBackend()) return false;
    const QNetworkInformation* rede = QNetworkInformation::instance();
    return rede && rede->reachability() == QNetworkInformation::Reachability::Online;
  };
  // The main form's semester update of the NCM register: the state's IBPT table downloaded.
  Integracoes().BaixarIBPT = [](const QString& url, std::vector<TItemIBPT>& itens) {
    TVOZaIBPTax tabela;
    tabela.URLDownload = url;
    if (!tabela.AbrirTabela(QString())) return false;
    for (int i = 0; i < tabela.Itens().Count(); ++i) {
      const TVOZaIBPTaxRegistro& r = tabela.Itens().Items(i);
      itens.push_back({r.NCM, r.Descricao, int(r.Tabela), r.FederalImportado, r.FederalNacional, r.Estadual,
                       r.Municipal});
    }
    return true;
  };

  // The period's XML folders of the SPED form: the NF-e emitter's store
  // (NF-e, NFC-e, MDF-e) and the SAT's CF-e.  A failure of the emitter is
  // shown and the SAT's folders still come.
  TfrmSped::DefinirPastasXML([](QSqlDatabase conexao, const QDate& inicio, const QDate& fim) {
    QStringList pastas;
    try {
      const TReturnListString nfe = TEmissorNFeFactory::GetEmissorNFe(uEmissorNFe::toNFe, conexao,
                                                                       uEmissorNFe::toEmissao)
                                        .GetXMLsPeriodo(inicio, fim);
      if (!nfe.HasError) pastas += nfe.Value;
    } catch (const std::exception& e) {
      Mensagem(MensagemDe(e), QString(), MB::OK | MB::ICONERROR);
    }
    if (const std::shared_ptr<ISat> sat = Integracoes().GetTSat ? Integracoes().GetTSat() : nullptr) {
      TReturnList<QString> cfe = sat->GetXMLsPeriodo(inicio, fim);
      const std::unique_ptr<QList<QString>> dono(cfe.Value);
      if (!cfe.HasError && dono) pastas += *dono;
    }
    return pastas;
  });

  // "Recalcular contratos" of the price band list: the sales back office's
  // window that reprices the customers' monthly contracts.
  TlstFaixaPreco::RecalcularContratos() = [](QWidget* dono) {
    TfrmRecalcularContratos janela(dono, DM1 ? DM1->ZConnection() : QSqlDatabase());
    janela.exec();
  };

  // The account receipt and the promissory note of the finance screens, on
  // the data module's connection.
  SetDocumentosFinanceiros(
      std::make_unique<TDocumentosImpressos>([] { return DM1 ? DM1->ZConnection() : QSqlDatabase(); }));
  // The operations screens' reports: commission, points and the bank return.
  SetRelatoriosOperacoes(std::make_unique<TRelatoriosImpressos>([] { return DM1 ? DM1->ZConnection() : QSqlDatabase(); }));

  // A delivery that ended stores its order again on the order screen.
  ControleEntrega::SetReprocessarPedido(std::make_unique<TReprocessarPedidoTela>());

  // The orders' documents: the proposal, its PDF and the delivery receipt.
  Pedidos::SetDocumentosPedido(std::make_unique<TDocumentosPedidoVenda>());

  // ---- Seams still empty ----
  // The program has nothing to put behind these yet; each stays empty (its
  // inert default, "não disponível") until the subsystem named fills it, and
  // that subsystem replaces its line here.
}
