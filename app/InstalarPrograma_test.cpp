// The seams of the program as its wiring leaves them: for every installer,
// whether InstalarPrograma puts the program's implementation behind it.  A
// seam that the tree can fill (an implementation is found in the sources
// outside the tests) and that the wiring leaves empty fails; the seams still
// empty are listed with the subsystem that will fill them, and one of them
// found filled fails too, so that the list stays true.

#include "backoffice/UPedidos.h"
#include "backoffice/forms/UReprocessarPedido.h"
#include "app/UInstalarPrograma.h"
#include "app/UDocumentosPedidoVenda.h"
#include "app/UEntradaManualVenda.h"
#include "app/UEmissorNFeVenda.h"
#include "documents/uEmissorMDFe.h"
#include "app/UImpressaoBoleto.h"
#include "app/ULeitorRetornoBoleto.h"
#include "app/URaizXMLVenda.h"
#include "backoffice/uBloServico.h"

#include "core/UGetSerial.h"
#include "core/UReferencias.h"
#include "schema/UBackupRestore.h"
#include "devices/UImpressoraSistema.h"
#include "devices/forms/UImpressoraQt.h"
#include "dfe/VOZaDFeRelatorio.h"
#include "dfe/nfe/VOZaNFeDANFeRLClass.h"
#include "documents/forms/UlstAIDF.h"
#include "documents/forms/URegistroDocumentos.h"
#include "finance/forms/URegistroOperacoes.h"
#include "documents/forms/UlstMovimentacaoNFe.h"
#include "documents/uBloMovimentacao.h"
#include "ecf/UVURaDOR.h"
#include "ecf/voza/VURaDOR.h"
#include "ecf/voza/drivers/VURaDORFiscNET.h"
#include "ecf/voza/drivers/bematech/VURaDORBematech.h"
#include "ecf/voza/drivers/daruma/VURaDORDaruma.h"
#include "ecf/voza/drivers/VURaDORSegundoGrupo.h"
#include "ecf/voza/VURaDORVirtual.h"
#include "ecf/voza/drivers/VURaDORSwedaSTX.h"
#include "ecf/voza/drivers/epson/VURaDOREpson.h"
#include "ecf/voza/drivers/escecf/VURaDOREscECF.h"
#include "backoffice/impressos/UDocumentosImpressos.h"
#include "backoffice/impressos/UrptRetornoBancario.h"
#include "finance/forms/UDocumentosFinanceiros.h"
#include "finance/forms/URelatoriosOperacoes.h"
#include "reports/forms/UrptComissao.h"
#include "reports/forms/URegistroRelatorios.h"
#include "shell/forms/UMDI.h"
#include "finance/operations/URetornoBancario.h"
#include "sale/controller/uVendaServicos.h"
#include "sale/screen/UVendaBalcaoComandos.h"
#include "sale/screen/UVendaBalcaoFiscal.h"
#include "sale/till/UControleCaixa.h"
#include "sale/till/forms/UFormulariosCaixa.h"
#include "sat/VOZaSATExtratoFortes.h"
#include "sat/forms/uSelecionaMaquinaPOS.h"
#include "shell/forms/UDM1.h"
#include "shell/forms/UPrincipal.h"
#include "shell/forms/UfrmConfiguracoes.h"
#include "stock/UControleEntrega.h"
#include "stock/forms/UTelasEstoque.h"
#include "fiscalfiles/forms/UfrmSped.h"
#include "stock/uEstoque.h"
#include "registers/forms/UTabelaPrecos.h"
#include "stock/uTransferenciaEntreLojas.h"
#include "tef/uEsperaTEF.h"
#include "tef/uSITEFFuncoes.h"

#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <utility>

namespace {

// Puts the value back after looking at it.
template <class T, class F>
bool Olhar(F definir, const std::function<bool(const T&)>& instalado) {
  // The installer works as a swap: it stores its argument and hands back what was there. Passing
  // an empty T therefore takes the current value out, and the seam stays empty until the second
  // call to definir returns it. Code run by instalado must not rely on this seam being filled.
  T atual = definir(T());
  const bool r = instalado(atual);
  // T may be move-only, such as std::unique_ptr, so the value goes back by move. Without this line
  // each look would empty the seam for the rows and tests that run later in the same process.
  definir(std::move(atual));
  return r;
}
template <class T, class F>
bool Preenchido(F definir) {
  // bool(v) is true for a non-empty std::function and for a non-null std::unique_ptr, so the same
  // check serves both kinds of seam. It proves that something is installed, not which class it is;
  // Eh is for that.
  return Olhar<T>(definir, [](const T& v) { return bool(v); });
}
template <class I, class Real, class F>
bool Eh(F definir) {
  // The cast looks at the dynamic type, so an inert default object of another class gives false.
  // An empty seam gives false too, because dynamic_cast of a null pointer is null.
  return Olhar<std::unique_ptr<I>>(definir, [](const std::unique_ptr<I>& v) { return dynamic_cast<Real*>(v.get()) != nullptr; });
}

// One row of the table: a probe of the running program and a search of the sources, which the test
// compares. The two are independent, so a row can tell "not wired" from "not written yet".
struct TCostura {
  const char* Instalador;
  // Run by the test after InstalarPrograma, not while the table is being built, so whatever it
  // captures must outlive Costuras().
  std::function<bool()> Instalada;
  // What implements it, as the sources outside the tests would declare it;
  // the seam's own file (its inert default) is not looked at.
  QString Implementacao;
  // Compared as a whole with the path below the source root, forward slashes included. A row with
  // "sale/till/UControleCaixa.cpp" skips that .cpp only; the header beside it is still searched.
  const char* ArquivoDaCostura;
  // Empty while the tree has no implementation: the subsystem that fills it.
  const char* QuemPreenche;
};

// A class that derives from the interface.
QString Deriva(const char* interface) {
  // Between the class name and the colon no ';', '{' or '(' may appear, and none of ';' or '{'
  // between the colon and the interface, so a forward declaration does not match. The word
  // boundaries keep similar names apart: Deriva("TVURaDOR") accepts "class X : public TVURaDOR {"
  // but not "class X : public TVURaDORClass {".
  return QStringLiteral(R"((class|struct)\s+\w+[^;{(]*:[^;{]*\b%1\b)").arg(QLatin1String(interface));
}

// Builds the rows without probing anything. The last argument of linha decides which branch of the
// test applies: nullptr demands that the seam be filled, while a text names the subsystem still
// owed and demands that it be empty. A seam moved from one state to the other has to change that
// argument as well.
std::vector<TCostura> Costuras() {
  // Matches a definition of the class by name: a '{' must come before any ';'. "class TPAF;" is
  // therefore not taken as an implementation, while "class TPAF : public X {" is, even when it is
  // spread over several lines, since [^;] also matches line breaks.
  const auto classe = [](const char* nome) { return QStringLiteral(R"((class|struct)\s+%1\b[^;]*\{)").arg(QLatin1String(nome)); };
  std::vector<TCostura> c;
  const auto linha = [&c](const char* instalador, std::function<bool()> instalada, const QString& implementacao,
                          const char* arquivo, const char* quem) {
    c.push_back({instalador, std::move(instalada), implementacao, arquivo, quem});
  };
  // ---- Installed by the wiring ----
  linha("SetListarJanelas", [] { return Preenchido<TListarJanelas>(SetListarJanelas); }, QStringLiteral("ListarJanelasQt"),
        "core/UGetSerial.cpp", nullptr);
  // The pattern is a regular expression, so the parenthesis is escaped. Requiring it after the
  // name keeps a longer identifier with the same beginning from counting.
  linha("DefinirChavesDoModelo", [] { return Preenchido<TChavesDoModelo>(DefinirChavesDoModelo); },
        QStringLiteral("ChavesQueImpedemApagar\\("), "core/UReferencias.cpp", nullptr);
  linha("SetAposRestore", [] { return Preenchido<TAposRestore>(SetAposRestore); },
        QStringLiteral("void AtualizarBancoRestaurado\\("), "schema/UBackupRestore.cpp", nullptr);
  // Olhar calls the pointer as a plain function, which works only because SetFabricaControleCaixa
  // is a static member. Making it non-static would stop this row from compiling.
  linha("TDM1::SetFabricaControleCaixa",
        [] { return Preenchido<std::function<TControleCaixa*(QSqlDatabase)>>(&TDM1::SetFabricaControleCaixa); },
        classe("TControleCaixa"), "shell/UModuloDados.cpp", nullptr);
  linha("SetFormulariosCaixa", [] { return Eh<IFormulariosCaixa, TFormulariosCaixa>(SetFormulariosCaixa); },
        Deriva("IFormulariosCaixa"), "sale/till/UControleCaixa.cpp", nullptr);
  linha("DefinirVisualizarCaixa", [] { return Preenchido<TVisualizarCaixa>(DefinirVisualizarCaixa); },
        classe("TfrmVisualizarCaixa"), "sale/till/forms/UFormulariosCaixa.cpp", nullptr);
  linha("DefinirPerguntaReimpressaoTEF", [] { return Preenchido<TPerguntaReimpressao>(DefinirPerguntaReimpressaoTEF); },
        classe("TfrmReimprimir"), "sale/controller/uVendaServicos.cpp", nullptr);
  linha("DefinirPreencherCFe", [] { return Preenchido<TPreencherCFe>(DefinirPreencherCFe); }, classe("TVendaSAT"),
        "sale/controller/uVendaServicos.cpp", nullptr);
  // This row reads the installed set through its accessor instead of swapping it out. ExibirMenu
  // alone stands for the whole set of windows.
  linha("DefinirJanelasSiTef (RegistrarJanelasTEF)", [] { return bool(JanelasSiTef().ExibirMenu); },
        classe("TfrmSelecaoTEF"), "tef/uSITEFFuncoes.cpp", nullptr);
  linha("DefinirJanelaEsperaTEF (RegistrarJanelasTEF)",
        [] { return Preenchido<TJanelaEsperaTEF>(DefinirJanelaEsperaTEF); }, classe("TfrmEsperaTEF"),
        "tef/uEsperaTEF.cpp", nullptr);
  // Both callbacks have to be there: a wiring that gives GetTTEF but not FinalizaDiaTEF fails this
  // row.
  linha("Integracoes().GetTTEF", [] { return bool(Integracoes().GetTTEF) && bool(Integracoes().FinalizaDiaTEF); },
        classe("TTEFFactory"), "shell/forms/UPrincipal.cpp", nullptr);
  linha("DefinirConsultaVendaCartao", [] { return Preenchido<TConsultaVendaCartao>(DefinirConsultaVendaCartao); },
        QStringLiteral("SituacaoVendaDoCartao\\("), "tef/uTEF.cpp", nullptr);
  linha("Integracoes().GetTSat", [] { return bool(Integracoes().GetTSat); }, classe("TSatFactory"),
        "shell/forms/UPrincipal.cpp", nullptr);
  // Acoes is shared by several installers, so a non-empty container would prove nothing here. One
  // key that belongs to this group is looked up instead; renaming that action means changing the
  // key here too.
  linha("Integracoes().Acoes (InstalarAcoesSAT)",
        [] { return Integracoes().Acoes.contains(QStringLiteral("Bloquear1")); }, Deriva("ISat"),
        "shell/forms/UPrincipal.cpp", nullptr);
  linha("Integracoes().ConfigurarTela", [] { return bool(Integracoes().ConfigurarTela); }, classe("TfrmVendaBalcao"),
        "shell/forms/UPrincipal.cpp", nullptr);
  linha("DefinirPrinter (RegistrarDevices)", [] { return Eh<TImpressoraSistema, TImpressoraQt>(DefinirPrinter); },
        classe("TImpressoraQt"), "devices/UImpressoraSistema.cpp", nullptr);
  linha("ServicosConfiguracoes() (InstalarECFConfiguracoes)",
        [] { return bool(ServicosConfiguracoes().ECF) && bool(ServicosConfiguracoes().ImpressorasDoModelo); },
        Deriva("IECFConfiguracoes"), "shell/forms/UfrmConfiguracoes.cpp", nullptr);
  linha("SetTelasEstoque (InstalarTelasEstoque)", [] { return Eh<ITelasEstoque, TTelasEstoqueQt>(SetTelasEstoque); },
        Deriva("ITelasEstoque"), "stock/uEstoque.cpp", nullptr);
  // Non-null is enough here, as in the TelasMovimentacao row. Rows such as SetLeitorRetorno also
  // name the concrete class, so that another object behind the interface does not pass.
  linha("SetAssociacaoProdutos", [] { return AssociacaoProdutos() != nullptr; }, Deriva("IAssociacaoProdutos"),
        "stock/uTransferenciaEntreLojas.cpp", nullptr);
  linha("TVOZaSATExtratoFortes::RegistrarImpressao (InstalarImpressaoExtratoSAT)",
        [] { return Preenchido<TVOZaSATExtratoFortes::TImpressao>(&TVOZaSATExtratoFortes::RegistrarImpressao); },
        QStringLiteral("InstalarImpressaoExtratoSAT"), "sat/VOZaSATExtratoFortes.cpp", nullptr);
  linha("TRLReport::RegistrarSaida (InstalarImpressaoRelatorios)", [] { return TRLReport::Saida() != nullptr; },
        Deriva("TRLSaida"), "dfe/VOZaDFeRelatorio.cpp", nullptr);
  linha("SetSelecionaMaquinaPOS", [] { return Preenchido<std::unique_ptr<ISelecionaMaquinaPOS>>(SetSelecionaMaquinaPOS); },
        Deriva("ISelecionaMaquinaPOS"), "sat/forms/uSelecionaMaquinaPOS.cpp", nullptr);
  linha("DefinirImpressoraBoleto (InstalarImpressaoBoleto)", [] { return ImpressoraBoletoDoPrograma(); },
        classe("TVOZaBoletoFCFortes"), "boleto/VOZaBoletoFC.cpp", nullptr);
  linha("DefinirTelaBoleto (InstalarImpressaoBoleto)", [] { return TelaBoletoDoPrograma(); }, Deriva("ITelaBoleto"),
        "boleto/layouts/VOZaBoletoFCFortes.cpp", nullptr);
  linha("SetLeitorRetorno", [] { return dynamic_cast<TLeitorRetornoBoleto*>(LeitorRetorno()) != nullptr; },
        Deriva("ILeitorRetorno"), "finance/operations/URetornoBancario.cpp", nullptr);

  linha("DefinirFabricaMovimentacao",
        [] {
          // A factory says nothing about the class it makes until it is called, so the probe
          // builds one object and checks its type. The seam is empty during that call, because
          // Olhar has taken f out of it.
          return Olhar<TFabricaMovimentacao>(DefinirFabricaMovimentacao, [](const TFabricaMovimentacao& f) {
            // A connection that is never opened: the builder only keeps it.
            const QString nome = QStringLiteral("fiacao_movimentacao");
            // Adding a connection under a name already in use would replace the old one with a
            // warning, so an existing one is reused. The false argument matters: database() would
            // otherwise try to open the connection.
            QSqlDatabase c = QSqlDatabase::contains(nome) ? QSqlDatabase::database(nome, false)
                                                          : QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), nome);
            // The test of f comes first, since calling an empty std::function throws
            // std::bad_function_call. The object made by f(c) lives until the end of the full
            // expression, long enough for the cast; only the yes or no is kept, never the pointer.
            return f && dynamic_cast<TMovimentacaoBlo*>(f(c).get());
          });
        },
        Deriva("IMovimentacaoBlo"), "sale/controller/uVendaServicos.cpp", nullptr);
  // Whether the A4 DANFE component finds a form for the layout (none:
  // "Layout de DANFE ... não disponível nesta estação.").
  const auto layout = [](TpcnTipoImpressao tipo) {
    // A layout with no form shows itself as an exception, which must become a plain "not
    // installed" for the row. Left uncaught, it would end the test before the remaining rows were
    // checked.
    try {
      TVOZaNFeDANFeRL d;
      d.SetTipoDANFE(tipo);
      return bool(d.Formulario());
    } catch (const std::exception&) {
      return false;
    }
  };
  linha("TVOZaNFeDANFeRL::RegistrarLayout(tiRetrato)", [layout] { return layout(tiRetrato); }, classe("TfrlDANFeRLRetrato"),
        "dfe/nfe/VOZaNFeDANFeRLClass.cpp", nullptr);
  linha("TVOZaNFeDANFeRL::RegistrarLayout(tiPaisagem)", [layout] { return layout(tiPaisagem); },
        classe("TfrlDANFeRLPaisagem"), "dfe/nfe/VOZaNFeDANFeRLClass.cpp", nullptr);
  linha("TVOZaNFeDANFeRL::RegistrarLayout(tiSimplificado)", [layout] { return layout(tiSimplificado); },
        classe("TfrlDANFeRLSimplificado"), "dfe/nfe/VOZaNFeDANFeRLClass.cpp", nullptr);

  linha("DefinirRaizXML",
        [] {
          // The same approach as for DefinirFabricaMovimentacao, but this factory also takes an
          // emitter by reference. The local stub below gives it one, and it is declared before the
          // call so that it outlives the object the factory returns.
          return Olhar<TFabricaRaizXML>(DefinirRaizXML, [](const TFabricaRaizXML& f) {
            // No emitter component: the builder makes its own; nothing is built.
            struct TSemEmissor : IEmissorNFe {
              // The stub has to override every pure virtual method of IEmissorNFe to be
              // instantiable, so a new one in the interface needs a line here as well. The
              // returned values carry no meaning for this check.
              TReturnBoolean CarregarPelaChave(const QString&) override { return {}; }
              TReturnBoolean LerArquivoXML(const QString&) override { return {}; }
              bool ValidarRegrasdeNegocios(QString&) override { return false; }
              TReturnBoolean Enviar(int, bool, bool) override { return {}; }
              bool DuplicidadeNFe() override { return false; }
              TReturnBoolean VerificarNFe() override { return {}; }
              void GravarXML(const QString&) override {}
              TReturnBoolean EnviarEmail(const QString&) override { return {}; }
              TReturnInteger CancelarNFe(const QString&) override { return {}; }
              void GravarEvento(TTipoEventoNFe, const QString&) override {}
              void Imprimir() override {}
              void ImprimirCancelado() override {}
            } emissor;
            const QString nome = QStringLiteral("fiacao_raiz");
            QSqlDatabase c = QSqlDatabase::contains(nome) ? QSqlDatabase::database(nome, false)
                                                          : QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), nome);
            return f && dynamic_cast<TRaizXMLVenda*>(f(c, emissor).get());
          });
        },
        Deriva("IRaizXML"), "sale/screen/UVendaBalcaoFiscal.cpp", nullptr);

  linha("DefinirEmissorNFe",
        [] {
          return Olhar<TFabricaEmissorNFe>(DefinirEmissorNFe, [](const TFabricaEmissorNFe& f) {
            using TCriar = std::shared_ptr<IEmissorNFe> (*)(QSqlDatabase);
            // target gives a non-null pointer only when the std::function holds exactly this type
            // of function pointer. Wrapping Criar in a lambda, or changing its signature without
            // changing TCriar, makes the row fail even though the behaviour is the same. Nothing
            // is called, so no emitter is created.
            const TCriar* criar = f.target<TCriar>();
            return criar && *criar == &TEmissorNFeVenda::Criar;
          });
        },
        classe("TEmissorNFeVenda"), "sale/screen/UVendaBalcaoFiscal.cpp", nullptr);
  linha("TEmissorNFe::DefinirJanelaStatus (InstalarStatusEmissorNFe)",
        [] { return Preenchido<TEmissorNFe::TStatusJanela>(&TEmissorNFe::DefinirJanelaStatus); },
        QStringLiteral("InstalarStatusEmissorNFe"), "documents/uEmissorNFe.cpp", nullptr);
  linha("TEmissorMDFe::DefinirJanelaStatus (InstalarStatusEmissorMDFe)",
        [] { return Preenchido<TEmissorMDFe::TStatusJanela>(&TEmissorMDFe::DefinirJanelaStatus); },
        QStringLiteral("InstalarStatusEmissorMDFe"), "documents/uEmissorMDFe.cpp", nullptr);

  linha("DefinirInutilizacaoNFe",
        [] {
          return Olhar<TAbrirInutilizacaoNFe>(DefinirInutilizacaoNFe, [](const TAbrirInutilizacaoNFe& f) {
            using TAbrir = void (*)(QWidget*, TQuery&);
            // Identifies the installed function by its address, as for DefinirEmissorNFe, because
            // calling it would open a window. The wiring has to install AbrirInutilizacaoNFe
            // itself, not a lambda around it.
            const TAbrir* abrir = f.target<TAbrir>();
            return abrir && *abrir == &AbrirInutilizacaoNFe;
          });
        },
        classe("TfrmInutilizacaoNFe"), "documents/forms/UlstAIDF.cpp", nullptr);
  linha("SetTelasMovimentacao", [] { return TelasMovimentacao() != nullptr; }, Deriva("ITelasMovimentacao"),
        "finance/forms/URelatoriosOperacoes.cpp", nullptr);
  linha("DefinirFabricaVURaDOR",
        [] {
          // Asks whether a factory exists before using it, so an unfilled seam gives false instead
          // of going through CriarVURaDOR.
          if (!VURaDORDisponivel()) return false;
          return dynamic_cast<TVURaDORComponente*>(CriarVURaDOR().get()) != nullptr;
        },
        Deriva("TVURaDOR"), "ecf/UVURaDOR.cpp", nullptr);
  linha("DefinirDriverVURaDOR(ecfFiscNET) (InstalarDriverFiscNET)",
        [] {
          // Drivers are registered per model, so the probe selects the model on a new component
          // and looks at the class of the driver it gets. No port is set and Ativar is not called:
          // the row checks the choice of driver, not communication with a printer. The rows for
          // the other models work the same way.
          TVURaDORComponente c;
          c.SetModelo(ecfFiscNET);
          return dynamic_cast<TVURaDORFiscNET*>(&c.ECF()) != nullptr;
        },
        Deriva("TVURaDORClass"), "ecf/voza/VURaDOR.cpp", nullptr);
  linha("DefinirDriverVURaDOR(ecfBematech) (InstalarDriverBematech)",
        [] {
          TVURaDORComponente c;
          c.SetModelo(ecfBematech);
          return dynamic_cast<TVURaDORBematech*>(&c.ECF()) != nullptr;
        },
        Deriva("TVURaDORClass"), "ecf/voza/VURaDOR.cpp", nullptr);
  linha("DefinirDriverVURaDOR(ecfSwedaSTX) (InstalarDriverSwedaSTX)",
        [] {
          TVURaDORComponente c;
          c.SetModelo(ecfSwedaSTX);
          return dynamic_cast<TVURaDORSwedaSTX*>(&c.ECF()) != nullptr;
        },
        Deriva("TVURaDORClass"), "ecf/voza/VURaDOR.cpp", nullptr);
  linha("DefinirDriverVURaDOR(ecfDaruma) (InstalarDriverDaruma)",
        [] {
          TVURaDORComponente c;
          c.SetModelo(ecfDaruma);
          return dynamic_cast<TVURaDORDaruma*>(&c.ECF()) != nullptr;
        },
        Deriva("TVURaDORClass"), "ecf/voza/VURaDOR.cpp", nullptr);
  linha("DefinirDriverVURaDOR(ecfEpson) (InstalarDriverEpson)",
        [] {
          TVURaDORComponente c;
          c.SetModelo(ecfEpson);
          return dynamic_cast<TVURaDOREpson*>(&c.ECF()) != nullptr;
        },
        Deriva("TVURaDORClass"), "ecf/voza/VURaDOR.cpp", nullptr);
  linha("DefinirDriverVURaDOR(ecfEscECF) (InstalarDriverEscECF)",
        [] {
          TVURaDORComponente c;
          c.SetModelo(ecfEscECF);
          return dynamic_cast<TVURaDOREscECF*>(&c.ECF()) != nullptr;
        },
        Deriva("TVURaDORClass"), "ecf/voza/VURaDOR.cpp", nullptr);
  linha("DefinirDriverVURaDOR(ecfSchalter...ecfQuattro, ecfNaoFiscal) (InstalarDriversSegundoGrupo)",
        [] {
          // One model speaks for the whole group in this row. The test of the second group further
          // down goes through its models one by one.
          TVURaDORComponente c;
          c.SetModelo(ecfQuattro);
          return dynamic_cast<TVURaDORQuattro*>(&c.ECF()) != nullptr;
        },
        Deriva("TVURaDORSemProtocolo"), "ecf/voza/VURaDOR.cpp", nullptr);
  linha("DefinirFabricaFormMsgVURaDOR (InstalarFormMsgVURaDOR)", [] { return FormMsgVURaDORDisponivel(); },
        Deriva("IFormMsgVURaDOR"), "ecf/voza/VURaDORClass.cpp", nullptr);

  linha("DefinirEntradaManual", [] { return dynamic_cast<TEntradaManualVenda*>(EntradaManual()) != nullptr; },
        Deriva("IEntradaManual"), "sale/screen/UVendaBalcaoComandos.cpp", nullptr);

  // This pattern looks for the use of a Qt enumerator rather than for a class, since the
  // implementation is a callback with no type of its own to find.
  linha("Integracoes().ConectadoInternet", [] { return bool(Integracoes().ConectadoInternet); },
        QStringLiteral("QNetworkInformation::Reachability::Online"), "shell/forms/UPrincipal.cpp", nullptr);
  linha("Integracoes().BaixarIBPT", [] { return bool(Integracoes().BaixarIBPT); }, classe("TVOZaIBPTax"),
        "shell/forms/UPrincipal.cpp", nullptr);
  linha("Integracoes().ConsultarEnviosSemResposta", [] { return bool(Integracoes().ConsultarEnviosSemResposta); },
        classe("TEmissorVOZaNFe"), "shell/forms/UPrincipal.cpp", nullptr);

  linha("TfrmSped::DefinirPastasXML", [] { return bool(TfrmSped::PastasXML()); }, classe("TEmissorNFe"),
        "fiscalfiles/forms/UfrmSped.cpp", nullptr);

  linha("DefinirFabricaServico",
        [] {
          return Olhar<TFabricaServico>(DefinirFabricaServico, [](const TFabricaServico& f) {
            const QString nome = QStringLiteral("fiacao_servico");
            QSqlDatabase c = QSqlDatabase::contains(nome) ? QSqlDatabase::database(nome, false)
                                                          : QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), nome);
            return f && dynamic_cast<TServicoBlo*>(f(c).get());
          });
        },
        Deriva("IServicoBlo"), "sale/controller/uVendaServicos.cpp", nullptr);

  linha("TlstFaixaPreco::RecalcularContratos", [] { return bool(TlstFaixaPreco::RecalcularContratos()); },
        classe("TfrmRecalcularContratos"), "registers/forms/UTabelaPrecos.cpp", nullptr);

  // The PAF-ECF over the station's fiscal printer.
  linha("DefinirPAFVendaBalcao", [] { return Preenchido<std::unique_ptr<IPAFVendaBalcao>>(DefinirPAFVendaBalcao); },
        Deriva("IPAFVendaBalcao"), "sale/screen/UVendaBalcaoFiscal.cpp", nullptr);
  linha("DefinirRelatorioGerencialVenda",
        [] { return Preenchido<TRelatorioGerencial>(DefinirRelatorioGerencialVenda); }, classe("TPAF"),
        "sale/controller/uVendaServicos.cpp", nullptr);
  linha("Integracoes().CriarECF", [] { return bool(Integracoes().CriarECF); }, Deriva("IInicioECF"),
        "shell/forms/UPrincipal.cpp", nullptr);
  linha("DefinirECFVenda", [] { return Preenchido<std::unique_ptr<IECFVenda>>(DefinirECFVenda); }, Deriva("IECFVenda"),
        "shell/forms/UPrincipal.cpp", nullptr);
  linha("Integracoes().Acoes (InstalarPAF)",
        [] {
          // Two keys are required together, so a wiring that registers only part of these actions
          // does not pass.
          return Integracoes().Acoes.contains(QStringLiteral("abndiceTcnicoProduo1")) &&
                 Integracoes().Acoes.contains(QStringLiteral("ESTOQUETOTAL1"));
        },
        classe("TTabIndiceTecnico"), "shell/forms/UPrincipal.cpp", nullptr);
  linha("TfrmPrincipal::RegistrarModal (PAF-ECF screens)",
        [] {
          // Each screen is registered by its class name as text, so the compiler cannot notice a
          // misspelt or dropped one. The first missing name makes the row false; the failure
          // message names the row, not the screen.
          for (const char* c : {"TfrmCupomAutomatico", "TfrmConciliacaoDados", "TfrmLMF", "TfrmArqMF", "TrptMFD",
                                "TfrmArqTDM", "TrptEstoqueParcial", "TrptAnexoDIEF"})
            if (!TfrmPrincipal::ModalRegistrado(QString::fromLatin1(c))) return false;
          return true;
        },
        classe("TfrmCupomAutomatico"), "shell/forms/UPrincipal.cpp", nullptr);
  linha("TControleCaixa::Instalar (TControleCaixaECF)",
        [] { return Preenchido<std::function<TControleCaixa*(QSqlDatabase)>>(&TDM1::SetFabricaControleCaixa); },
        Deriva("TControleCaixa"), "sale/till/UControleCaixa.cpp", nullptr);

  // The installer lives in a namespace but is handled like the others: Eh swaps the object out,
  // checks its class and puts it back.
  linha("SetReprocessarPedido",
        [] { return Eh<ControleEntrega::IReprocessarPedido, TReprocessarPedidoTela>(ControleEntrega::SetReprocessarPedido); },
        Deriva("IReprocessarPedido"), "stock/UControleEntrega.cpp", nullptr);

  linha("SetDocumentosPedido",
        [] { return Eh<Pedidos::IDocumentosPedido, TDocumentosPedidoVenda>(Pedidos::SetDocumentosPedido); },
        Deriva("IDocumentosPedido"), "backoffice/UPedidos.cpp", nullptr);
  // The object is read through its accessor and cast to the program's own class, so a default
  // implementation left in place would not count as installed.
  linha("SetDocumentosFinanceiros",
        [] { return dynamic_cast<TDocumentosImpressos*>(DocumentosFinanceiros()) != nullptr; },
        Deriva("IDocumentosFinanceiros"), "finance/forms/UDocumentosFinanceiros.cpp", nullptr);
  linha("SetRelatoriosOperacoes",
        [] { return dynamic_cast<TRelatoriosImpressos*>(RelatoriosOperacoes()) != nullptr; },
        Deriva("IRelatoriosOperacoes"), "finance/forms/URelatoriosOperacoes.cpp", nullptr);
  // The lists' print buttons open these reports by class name from the
  // registry that RegistrarTelas fills through RegistrarRelatorios.
  for (const char* relatorio : {"TrptPedidoCompra", "TrptSolicitacaoUSOCONSUMO"})
    linha(relatorio,
          [relatorio] {
            // A new, empty registry is filled only by RegistrarRelatorios, so nothing registered
            // elsewhere can make the row pass. The default QSqlDatabase is an invalid connection,
            // which means that registering must not need a working one. The probe holds relatorio
            // by value, because it runs after the loop has ended.
            TMDI registro;
            RegistrarRelatorios(registro, QSqlDatabase());
            return registro.Registrado(QString::fromLatin1(relatorio));
          },
          classe(relatorio),
          QString::fromLatin1(relatorio) == QLatin1String("TrptPedidoCompra") ? "stock/forms/UTelasPedidoCompra.cpp"
                                                                               : "stock/forms/UTelasComum.h",
          nullptr);

  // ---- Still empty: the tree has nothing to put behind them yet ----
  return c;
}

// The sources outside the tests, each with its path below the tree.
const std::vector<std::pair<QString, QString>>& Fontes() {
  // Read once and kept for the whole process, since every row searches all the texts. The
  // references that Fontes() returns stay valid for the same reason.
  static const std::vector<std::pair<QString, QString>> fontes = [] {
    std::vector<std::pair<QString, QString>> r;
    const QString raiz = QStringLiteral(TARV_SOURCE_DIR);
    // The first alternative drops files by the end of their name, the second drops whole folders
    // at any depth: "app/InstalarPrograma_test.cpp", "x/fakes/A.h" and "build-debug/A.cpp" are all
    // left out. This matters for the result: the stub TSemEmissor in this very test derives from
    // an interface and would otherwise look like an implementation.
    const QRegularExpression teste(QStringLiteral(R"((_test\.cpp|_dbtest\.cpp|_bench\.cpp|Teste\.h)$|(^|/)(fakes|testsupport|build[^/]*)/)"));
    QDirIterator it(raiz, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString caminho = it.next();
      // Drops the root and the slash after it, so TARV_SOURCE_DIR must not end in a slash. With
      // the root "/src/tarv" (9 characters), "/src/tarv/core/A.h" becomes "core/A.h", the form
      // that ArquivoDaCostura uses.
      const QString relativo = caminho.mid(raiz.size() + 1);
      // The check for a leading dot covers hidden folders directly below the root, such as those
      // of version control.
      if (relativo.startsWith(QLatin1Char('.')) || teste.match(relativo).hasMatch()) continue;
      QFile f(caminho);
      // A file that cannot be opened is passed over without a message, so an implementation found
      // only there would be reported as missing from the sources.
      if (f.open(QIODevice::ReadOnly)) r.emplace_back(relativo, QString::fromUtf8(f.readAll()));
    }
    return r;
  }();
  return fontes;
}

// Where the tree implements the seam (empty: nowhere).
QString OndeImplementa(const TCostura& c) {
  // The search works on raw text, comments included. An invalid pattern matches nothing, so a
  // typing mistake in a row marked as filled shows up as an implementation not found.
  const QRegularExpression re(c.Implementacao);
  // Stops at the first match. QDirIterator promises no order, so which path comes back may vary
  // between machines; only whether it is empty decides the test, and the path itself is for the
  // message.
  for (const auto& [caminho, texto] : Fontes())
    if (caminho != QLatin1String(c.ArquivoDaCostura) && re.match(texto).hasMatch()) return caminho;
  return {};
}

TEST(FiacaoPrograma, EveryInstallerThatTheTreeCanFillIsFilledAndTheRestAreListed) {
  // Has to come before any probe runs. The other tests that depend on the wiring call it too, so
  // each of them can run alone under a filter, and a full run calls it several times in one
  // process.
  InstalarPrograma();
  // Stops here if the source folder was wrong or unreadable. Otherwise every filled row would fail
  // with a misleading message about its implementation.
  ASSERT_FALSE(Fontes().empty());
  QStringList vazias;
  for (const TCostura& c : Costuras()) {
    const bool instalada = c.Instalada();
    const QString onde = OndeImplementa(c);
    // For a seam expected to be filled, both facts must hold. The second one guards the table
    // itself: if the class is renamed, the pattern goes stale and the row must follow. EXPECT
    // rather than ASSERT lets one run report all the bad rows.
    if (!c.QuemPreenche) {
      EXPECT_TRUE(instalada) << c.Instalador << ": o programa tem a implementação e a fiação a deixa vazia";
      EXPECT_FALSE(onde.isEmpty()) << c.Instalador << ": a implementação não foi achada nas fontes";
      continue;
    }
    // For a seam listed as empty both facts must be false: filled means the row is out of date,
    // and an implementation found in the tree means the wiring has to install it.
    EXPECT_FALSE(instalada) << c.Instalador << ": já está instalada; tire-a da lista das vazias";
    EXPECT_TRUE(onde.isEmpty()) << c.Instalador << ": a árvore já tem a implementação (" << onde.toStdString()
                                << "); a fiação deve instalá-la";
    // Only rows that really are empty enter the report, so a row that has just failed above is not
    // also listed as pending.
    if (!instalada && onde.isEmpty()) vazias << QStringLiteral("%1 -> %2").arg(QLatin1String(c.Instalador), QString::fromUtf8(c.QuemPreenche));
  }
  // With no row naming a subsystem, the list printed here is empty and so is the recorded
  // property, which goes into the test's result file.
  std::cout << "Costuras ainda vazias:\n  " << vazias.join(QStringLiteral("\n  ")).toStdString() << std::endl;
  RecordProperty("costuras_vazias", vazias.join(QStringLiteral("; ")).toStdString());
}

// The second group's printers and the software printer, as the program's
// component makes them: each model gets its own driver object, and using
// one says in the component's own error that its protocol is not part of
// this version, naming the model.
TEST(FiacaoPrograma, SegundoGrupoEImpressoraVirtualDizemQueOProtocoloNaoFazParte) {
  InstalarPrograma();
  // Gives the component's message, or an empty text when Ativar does not fail, so an activation
  // that wrongly succeeds shows up as a different string. An exception of another type is not
  // caught and fails the test.
  const auto erro = [](TVURaDORComponente& c) {
    try {
      c.Ativar();
    } catch (const EVURaDORErro& e) {
      return e.Message();
    }
    return QString();
  };
  struct {
    TVURaDORModelo modelo;
    const char* nome;
  } const casos[] = {{ecfNaoFiscal, "Não Fiscal"}, {ecfSchalter, "Schalter"}, {ecfMecaf, "Mecaf"},
                     {ecfYanco, "Yanco"},          {ecfDataRegis, "DataRegis"}, {ecfUrano, "Urano"},
                     {ecfICash, "ICash"},          {ecfQuattro, "Quattro"}};
  for (const auto& caso : casos) {
    TVURaDORComponente c;
    // A port is set so that Ativar gets as far as the driver's own refusal, the message compared
    // below.
    c.SetPorta(QStringLiteral("/dev/null"));
    c.SetModelo(caso.modelo);
    // ASSERT, because the message compared next only makes sense for a driver of this class.
    ASSERT_NE(dynamic_cast<TVURaDORSemProtocolo*>(&c.ECF()), nullptr) << caso.nome;
    // The whole text is compared, model name included: for ecfUrano it must read "O protocolo da
    // impressora fiscal Urano não faz parte desta versão do programa."
    EXPECT_EQ(erro(c), QStringLiteral("O protocolo da impressora fiscal %1 não faz parte desta versão do programa.")
                           .arg(QString::fromUtf8(caso.nome)));
    // The failed activation must not leave the component marked as active.
    EXPECT_FALSE(c.Ativo());
  }

  TVURaDORComponente c;
  c.SetPorta(QStringLiteral("/dev/null"));
  EXPECT_THROW(c.SetModelo(ecfECFVirtual), EVURaDORErro);  // no software printer linked
  {
    // The inner block makes virtual_ die before c, which is what the checks after it need.
    TVURaDORVirtual virtual_;
    // The link goes both ways: the component knows the software printer and the printer knows its
    // component. It must be made before SetModelo(ecfECFVirtual), which was refused above without
    // it.
    c.SetECFVirtual(&virtual_);
    EXPECT_EQ(virtual_.ECF(), &c);
    c.SetModelo(ecfECFVirtual);
    // By address: the component uses the driver object of the linked printer instead of creating
    // one, and that driver talks through the component's own Device.
    EXPECT_EQ(&c.ECF(), &virtual_.ECFVirtualClass());
    EXPECT_EQ(virtual_.ECFVirtualClass().Device(), &c.Device());
    EXPECT_EQ(erro(c), QStringLiteral("O protocolo da impressora fiscal ECF Virtual não faz parte desta versão do programa."));
  }
  // The software printer went away: the component is back without a model.
  EXPECT_EQ(c.ECFVirtual(), nullptr);
  // The driver in use belonged to virtual_, so destroying the printer must also reset the model;
  // keeping ecfECFVirtual would leave the component pointing at an object that no longer exists.
  EXPECT_EQ(c.Modelo(), ecfNenhum);
}

// The main form's semester download goes through the IBPT component: HTTPS
// only, an unreachable table is an error (the main form tries again at the
// next start) and nothing reaches the list.
TEST(FiacaoPrograma, TabelaIBPTDoSemestrePeloComponente) {
  InstalarPrograma();
  std::vector<TItemIBPT> itens;
  // Both addresses point at the local machine, so no outside network is needed. They differ only
  // in the scheme: the first exercises the refusal of plain HTTP, the second a failed connection.
  for (const char* url : {"http://127.0.0.1:9/TabelaIBPTaxSP.csv", "https://127.0.0.1:9/TabelaIBPTaxSP.csv"}) {
    bool falhou = false;
    try {
      Integracoes().BaixarIBPT(QString::fromLatin1(url), itens);
    } catch (const std::exception&) {
      falhou = true;
    }
    EXPECT_TRUE(falhou) << url;
  }
  // itens is shared by both attempts, so this one check covers them both: a failure must not leave
  // partial rows in the caller's list.
  EXPECT_TRUE(itens.empty());
}

// The program-wide registry of dialogs is a static, destroyed after Qt's SQL
// drivers when the program ends (a cancelled login ended in a crash): what
// the screens register there keeps no connection, so the connection they
// were registered on is removed cleanly.
TEST(FiacaoPrograma, TheProgramWideDialogRegistryKeepsNoConnection) {
  const QString nome = QStringLiteral("registro_dialogos_teste");
  {
    // c and mdi both end with this block. Qt counts every QSqlDatabase copy as a use of the
    // connection, so after the brace the only copies left could be those kept by what the screens
    // registered program-wide.
    QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), nome);
    TMDI mdi;
    RegistrarTelasOperacoes(mdi, c);
    RegistrarTelasDocumentos(mdi, nullptr, c);
  }
  // The message handler must be a plain function pointer, so its lambda cannot capture; a static
  // can be used without capturing. It is cleared next because it would keep its contents if the
  // test were repeated in the same process.
  static QStringList avisos;
  avisos.clear();
  const QtMessageHandler anterior =
      qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) { avisos << m; });
  // Qt reports a connection still in use with a warning, not with a return value, which is why the
  // messages are collected just around this call.
  QSqlDatabase::removeDatabase(nome);
  // The previous handler goes back before the check, so later messages take their normal way again
  // and do not enter avisos.
  qInstallMessageHandler(anterior);
  // Every message counts, whatever its type, as the handler does not look at it. Comparing with an
  // empty list, rather than testing for emptiness, makes a failure print the texts that were
  // caught.
  EXPECT_EQ(avisos, QStringList{});
}

}  // namespace
