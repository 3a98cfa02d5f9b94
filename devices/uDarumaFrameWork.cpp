/*
 * Binds the Daruma library at run time and keeps one process-wide state: the handle, a count of
 * references, the resolved addresses and the folder. Both load functions open the file, take a
 * reference and refill the address table; callers then reach a function by name through
 * EntradaDarumaFrameWork, which ChamarDaruma uses for each call. Every successful load needs one
 * DescarregarDarumaFrameWork, and the last of them empties the table. Nothing here locks the
 * state, so loads, calls and releases must stay on one thread.
 */
#include "devices/uDarumaFrameWork.h"

#include "core/UGetSerial.h"
#include "devices/UBibliotecaFornecedor.h"
#include "shell/UConfig.h"
#include "voza/base/VOZaUtil.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QtDebug>

#include <dlfcn.h>
#include <sys/stat.h>

#include <vector>

namespace {

// The position of a name here is also the position of its address in the table. The texts go to
// dlsym as they stand, so odd spellings must be kept: a corrected one would no longer match the
// library's symbol and would resolve to null.
const char* const kFuncoesDaruma[] = {
    "iCFAbrir_ECF_Daruma", "iCFAbrirPadrao_ECF_Daruma", "iCFVender_ECF_Daruma", "iCFVenderSemDesc_ECF_Daruma",
    "iCFVenderResumido_ECF_Daruma", "iCFLancarAcrescimoItem_ECF_Daruma", "iCFLancarDescontoItem_ECF_Daruma",
    "iCFLancarAcrescimoUltimoItem_ECF_Daruma", "iCFLancarDescontoUltimoItem_ECF_Daruma",
    "iCFCancelarItem_ECF_Daruma", "iCFCancelarUltimoItem_ECF_Daruma", "iCFCancelarItemParcial_ECF_Daruma",
    "iCFCancelarUltimoItemParcial_ECF_Daruma", "iCFCancelarDescontoItem_ECF_Daruma",
    "iCFCancelarDescontoUltimoItem_ECF_Daruma", "iCFCancelarAcrescimoItem_ECF_Daruma",
    "iCFCancelarAcrescimoUltimoItem_ECF_Daruma", "iCFTotalizarCupom_ECF_Daruma",
    "iCFTotalizarCupomPadrao_ECF_Daruma", "iCFCancelarDescontoSubtotal_ECF_Daruma",
    "iCFCancelarAcescimoSubtotal_ECF_Daruma", "iCFEfetuarPagamentoPadrao_ECF_Daruma",
    "iCFEfetuarPagamentoFormatado_ECF_Daruma", "iCFEfetuarPagamento_ECF_Daruma", "iCFEncerrar_ECF_Daruma",
    "iCFEncerrarPadrao_ECF_Daruma", "iCFEncerrarConfigMsg_ECF_Daruma", "iCFEncerrarResumido_ECF_Daruma",
    "iCFEmitirCupomAdicional_ECF_Daruma", "iCFCancelar_ECF_Daruma", "iCFIdentificarConsumidor_ECF_Daruma",
    "rCMEfetuarCalculo_ECF_Daruma", "iEstornarPagamento_ECF_Daruma", "iCCDAbrir_ECF_Daruma",
    "iCCDAbrirSimplificado_ECF_Daruma", "iCCDAbrirPadrao_ECF_Daruma", "iCCDImprimirTexto_ECF_Daruma",
    "iCCDImprimirArquivo_ECF_Daruma", "iCCDFechar_ECF_Daruma", "iCCDSegundaVia_ECF_Daruma",
    "iCCDEstornarPadrao_ECF_Daruma", "iCCDEstornar_ECF_Daruma", "iTEF_ImprimirResposta_ECF_Daruma",
    "iTEF_ImprimirRespostaCartao_ECF_Daruma", "iTEF_Fechar_ECF_Daruma", "eTEF_EsperarArquivo_ECF_Daruma",
    "eTEF_TravarTeclado_ECF_Daruma", "eTEF_SetarFoco_ECF_Daruma", "iCNFAbrir_ECF_Daruma",
    "iCNFAbrirPadrao_ECF_Daruma", "iCNFReceber_ECF_Daruma", "iCNFReceberSemDesc_ECF_Daruma",
    "iCNFCancelarItem_ECF_Daruma", "iCNFCancelarUltimoItem_ECF_Daruma", "iCNFCancelarAcrescimoItem_ECF_Daruma",
    "iCNFCancelarAcrescimoUltimoItem_ECF_Daruma", "iCNFCancelarDescontoItem_ECF_Daruma",
    "iCNFCancelarDescontoUltimoItem_ECF_Daruma", "iCNFTotalizarComprovante_ECF_Daruma",
    "iCNFTotalizarComprovantePadrao_ECF_Daruma", "iCNFCancelarAcrescimoSubtotal_ECF_Daruma",
    "iCNFCancelarDescontoSubtotal_ECF_Daruma", "iCNFEfetuarPagamento_ECF_Daruma",
    "iCNFEfetuarPagamentoFormatado_ECF_Daruma", "iCNFEfetuarPagamentoPadrao_ECF_Daruma", "iCNFEncerrar_ECF_Daruma",
    "iCNFEncerrarPadrao_ECF_Daruma", "iCNFCancelar_ECF_Daruma", "iRGAbrir_ECF_Daruma", "iRGAbrirIndice_ECF_Daruma",
    "iRGAbrirPadrao_ECF_Daruma", "iRGImprimirTexto_ECF_Daruma", "iRGFechar_ECF_Daruma", "iCFBPAbrir_ECF_Daruma",
    "iCFBPVender_ECF_Daruma", "confCFBPProgramarUF_ECF_Daruma", "iLeituraX_ECF_Daruma", "rLeituraX_ECF_Daruma",
    "rLeituraXCustomizada_ECF_Daruma", "iReducaoZ_ECF_Daruma", "iSangriaPadrao_ECF_Daruma", "iSangria_ECF_Daruma",
    "iSuprimentoPadrao_ECF_Daruma", "iSuprimento_ECF_Daruma", "iMFLerSerial_ECF_Daruma", "iMFLer_ECF_Daruma",
    "confCadastrarPadrao_ECF_Daruma", "confCadastrar_ECF_Daruma", "confHabilitarHorarioVerao_ECF_Daruma",
    "confDesabilitarHorarioVerao_ECF_Daruma", "confProgramarOperador_ECF_Daruma", "confProgramarIDLoja_ECF_Daruma",
    "confProgramarAvancoPapel_ECF_Daruma", "confHabilitarModoPreVenda_ECF_Daruma",
    "confDesabilitarModoPreVenda_ECF_Daruma", "rRetornarInformacao_ECF_Daruma", "rLerAliquotas_ECF_Daruma",
    "rLerMeiosPagto_ECF_Daruma", "rLerRG_ECF_Daruma", "rLerCNF_ECF_Daruma", "rLerDecimais_ECF_Daruma",
    "rLerDecimaisInt_ECF_Daruma", "LerDecimaisStr_ECF_Daruma", "rDataHoraImpressora_ECF_Daruma",
    "rVerificarImpressoraLigada_ECF_Daruma", "rVerificarReducaoZ_ECF_Daruma", "rRetornarDadosReducaoZ_ECF_Daruma",
    "rStatusImpressora_ECF_Daruma", "rInfoEstentida_ECF_Daruma", "rInfoEstentida1_ECF_Daruma",
    "rInfoEstentida2_ECF_Daruma", "rInfoEstentida3_ECF_Daruma", "rInfoEstentida4_ECF_Daruma",
    "rInfoEstentida5_ECF_Daruma", "rStatusUltimoCmd_ECF_Daruma", "rStatusUltimoCmdInt_ECF_Daruma",
    "rStatusUltimoCmdStr_ECF_Daruma", "rCFVerificarStatus_ECF_Daruma", "rCFVerificarStatusInt_ECF_Daruma",
    "rCFVerificarStatusStr_ECF_Daruma", "rCFSaldoAPagar_ECF_Daruma", "rCFSubTotal_ECF_Daruma",
    "eAbrirGaveta_ECF_Daruma", "eAcionarGuilhotina_ECF_Daruma", "iEjetarCheque_ECF_Daruma",
    "iImprimirCodigoBarras_ECF_Daruma", "regCFCupomAdicional_ECF_Daruma", "regCFCupomAdicionalDllConfig_ECF_Daruma",
    "regCFCupomAdicionalDllTitulo_ECF_Daruma", "regCFCupomMania_ECF_Daruma", "regCFFormaPgto_ECF_Daruma",
    "regCFMensagemPromocional_ECF_Daruma", "regCFQuantidade_ECF_Daruma", "regCFTamanhoMinimoDescricao_ECF_Daruma",
    "regCFTipoDescAcresc_ECF_Daruma", "regCFUnidadeMedida_ECF_Daruma", "regCFValorDescAcresc_ECF_Daruma",
    "regCF_ECF_Daruma", "regCCDDocOrigem_ECF_Daruma", "regCCDFormaPgto_ECF_Daruma", "regCCDLinhasTEF_ECF_Daruma",
    "regCCDParcelas_ECF_Daruma", "regCCDValor_ECF_Daruma", "regCCD_ECF_Daruma", "regChequeXLinha1_ECF_Daruma",
    "regChequeXLinha2_ECF_Daruma", "regChequeXLinha3_ECF_Daruma", "regChequeYLinha1_ECF_Daruma",
    "regChequeYLinha2_ECF_Daruma", "regChequeYLinha3_ECF_Daruma", "regCheque_ECF_Daruma",
    "regCompatibilidadeStatusFuncao_ECF_Daruma", "regCompatibilidade_ECF_Daruma", "regAtocotepe_ECF_Daruma",
    "regSintegra_ECF_Daruma", "regAlterarValor_Daruma", "regRetornaValorChave_DarumaFramework",
    "regRetornaValorChave_Daruma", "regLogin_Daruma", "regLogin", "regECFAguardarImpressao_ECF_Daruma",
    "regECFArquivoLeituraX_ECF_Daruma", "regECFAuditoria_ECF_Daruma", "regECFCaracterSeparador_ECF_Daruma",
    "regECFMaxFechamentoAutomatico_ECF_Daruma", "regECFReceberAvisoEmArquivo_ECF_Daruma",
    "regECFReceberErroEmArquivo_ECF_Daruma", "regECFReceberInfoEstendida_ECF_Daruma",
    "regECFReceberInfoEstendidaEmArquivo_ECF_Daruma", "rGerarEspelhoMFD_ECF_Daruma", "rGerarRelatorio_ECF_Daruma",
    "rGerarRelatorioOffline_ECF_Daruma", "rEfetuarDownloadMFD_ECF_Daruma", "rEfetuarDownloadMF_ECF_Daruma",
    "rEfetuarDownloadTDM_ECF_Daruma", "rAssinarRSA_ECF_Daruma", "TeRSAAssinarArquivo_ECF_Daruma",
    "rRSAChavePublica_ECF_Daruma", "rCalcularMD5_ECF_Daruma", "rRetornarNumeroSerieCodificado_ECF_Daruma",
    "rVerificarNumeroSerieCodificado_ECF_Daruma", "rRetornarGTCodificado_ECF_Daruma",
    "rVerificarGTCodificado_ECF_Daruma", "rCodigoModeloFiscal_ECF_Daruma", "eAguardarCompactacao_ECF_Daruma",
    "eBuscarPorta_ECF_Daruma", "eBuscarPortaVelocidade_ECF_Daruma", "eEnviarComando_ECF_Daruma",
    "eRetornarAviso_ECF_Daruma", "eRetornarErro_ECF_Daruma", "eAguardarRecepcao_Daruma", "eAuditar_Daruma",
    "eCancelaComunicacao_Daruma", "eDefinirProduto_Daruma", "eDefinirModoRegistro_Daruma",
    "eVerificarVersaoDLL_Daruma", "eVerificarVersaoDLL", "eInterpretarErro_ECF_Daruma",
    "eInterpretarAviso_ECF_Daruma", "regAguardarProcesso_DUAL_DarumaFramework", "regEnterFinal_DUAL_DarumaFramework",
    "regLinhasGuilhotina_DUAL_DarumaFramework", "regModoGaveta_DUAL_DarumaFramework",
    "regPortaComunicacao_DUAL_DarumaFramework", "regTabulacao_DUAL_DarumaFramework",
    "regTermica_DUAL_DarumaFramework", "regVelocidade_DUAL_DarumaFramework",
    "regCodePageAutomatico_DUAL_DarumaFramework", "regZeroCortado_DUAL_DarumaFramework",
    "eBuscarPortaVelocidade_DUAL_DarumaFramework", "rStatusImpressora_DUAL_DarumaFramework",
    "rStatusDocumento_DUAL_DarumaFramework", "rStatusGaveta_DUAL_DarumaFramework",
    "rConsultaStatusImpressora_DUAL_DarumaFramework", "rStatusGuilhotina_DUAL_DarumaFramework",
    "iImprimirTexto_DUAL_DarumaFramework", "iImprimirArquivo_DUAL_DarumaFramework",
    "iAutenticarDocumento_DUAL_DarumaFramework", "iAcionarGaveta_DUAL_DarumaFramework",
    "iEnviarBMP_DUAL_DarumaFramework", "iImprimirBMP_DUAL_DarumaFramework",
    "eGerarQrCodeArquivo_DUAL_DarumaFramework", "iConfigurarGuilhotina_DUAL_DarumaFramework",
    "eCarregarBitmapPromocional_ECF_Daruma",
};
constexpr int kTotal = int(sizeof kFuncoesDaruma / sizeof kFuncoesDaruma[0]);
// Stops the build when a name is added or removed without changing the number. It also catches a
// comma lost between two names, which would join them into one literal and leave the count one
// short.
static_assert(kTotal == 224);

// While the library is loaded, handle is set and referencias is above zero; the last release
// resets handle and tabela together.
struct TEstadoDarumaFrameWork {
  void* handle = nullptr;
  int referencias = 0;
  // Runs parallel to kFuncoesDaruma. A null entry means that the library is not loaded or does not
  // have that function.
  std::vector<void*> tabela = std::vector<void*>(kTotal, nullptr);
  // Empty stands for the program's folder. It is not reset by a release, so a later load finds the
  // same folder.
  QString pasta;
};
TEstadoDarumaFrameWork& EstadoDarumaFrameWork() {
  // Created on first use, so it is ready even for a caller that runs during the start-up of other
  // static objects.
  static TEstadoDarumaFrameWork e;
  return e;
}

const QString kErroBiblioteca = QStringLiteral("Erro ao carregar a biblioteca Daruma32.dll");

}  // namespace

// Takes effect at the next path lookup; a library already loaded stays as it is. An empty text
// goes back to the program's folder.
void DefinirPastaDarumaFrameWork(const QString& APasta) { EstadoDarumaFrameWork().pasta = APasta; }

QString PastaDarumaFrameWork() {
  return EstadoDarumaFrameWork().pasta.isEmpty() ? PastaAplicacao() : PastaComBarra(EstadoDarumaFrameWork().pasta);
}

// The setting is read at each call, so a changed path counts from the next load on. The folder
// only supplies the default: with a path in the setting, the library may lie elsewhere while
// DarumaFrameWork.xml is still looked for in PastaDarumaFrameWork.
QString CaminhoDarumaFrameWork() {
  const QString padrao = QDir(PastaDarumaFrameWork()).absoluteFilePath(QStringLiteral("libDarumaFrameWork.so"));
  return TConfigIni::GetInstance()
      ->LerValor(QStringLiteral("DarumaFrameWork"), QStringLiteral("Biblioteca"), padrao)
      .toString()
      .trimmed();
}

const QStringList& NomesDarumaFrameWork() {
  // Built once, on the first call; the reference handed out stays valid until the program ends.
  static const QStringList nomes = [] {
    QStringList l;
    for (const char* n : kFuncoesDaruma) l << QString::fromLatin1(n);
    return l;
  }();
  return nomes;
}

// Compares the name with the list one by one, case included. A name that is not in kFuncoesDaruma
// gives null even if the library exports it, so a new function must be added to the list before
// ChamarDaruma can call it.
void* EntradaDarumaFrameWork(const char* ANome) {
  TEstadoDarumaFrameWork& e = EstadoDarumaFrameWork();
  if (!e.handle) return nullptr;
  for (int i = 0; i < kTotal; ++i)
    if (qstrcmp(kFuncoesDaruma[i], ANome) == 0) return e.tabela[std::size_t(i)];
  return nullptr;
}

void FuncaoDarumaAusente(const char* ANome) {
  throw Exception(QStringLiteral("Função %1 não disponível na biblioteca DarumaFrameWork.").arg(QString::fromLatin1(ANome)));
}

bool CarregarDarumaFrameWork() {
  // Opened before the state is touched: when this raises, the handle, count and table of earlier
  // loads are unchanged.
  void* h = AbrirBibliotecaFornecedor(CaminhoDarumaFrameWork(), kErroBiblioteca, "DarumaFrameWork:");
  TEstadoDarumaFrameWork& e = EstadoDarumaFrameWork();
  e.handle = h;
  // dlopen counts its opens too, and gives the same handle for a file already open. This count
  // mirrors that one, so each reference has its own dlclose. It rises before the check below
  // because the release made there takes it down again.
  ++e.referencias;
  // A symbol the library lacks is stored as null and is no error at this point; it only raises
  // when ChamarDaruma asks for it.
  for (int i = 0; i < kTotal; ++i) e.tabela[std::size_t(i)] = ::dlsym(h, kFuncoesDaruma[i]);
  // One function stands as the test that the file really is the expected library. The lookup reads
  // the table, so it must come after the loop that fills it.
  if (!EntradaDarumaFrameWork("iLeituraX_ECF_Daruma")) {
    // Gives back only the reference just taken. With one earlier load the count goes from 2 to 1
    // and the library stays open for its other user; on a first load it goes from 1 to 0 and the
    // state is empty again.
    DescarregarDarumaFrameWork();
    throw Exception(TextoNativo(QStringLiteral("Erro ao carregar as funções da biblioteca Daruma32.dll")));
  }
  return true;
}

// Unlike CarregarDarumaFrameWork, this neither reads the station setting nor requires
// iLeituraX_ECF_Daruma, so a library without the fiscal functions loads as well.
void CarregarDarumaFrameWorkNaPasta(const QString& Pasta, const QString& Arquivo, const QString& ErroCarga) {
  void* h = AbrirBibliotecaFornecedorNaPasta(Pasta, Arquivo, ErroCarga, "DarumaFrameWork:");
  TEstadoDarumaFrameWork& e = EstadoDarumaFrameWork();
  // There is a single table, so two different libraries cannot be in use together: filling it from
  // the second would redirect the calls of the first one's users. The same file opened again gives
  // an equal handle and passes. On refusal only the handle just opened is closed, and the count is
  // not changed.
  if (e.handle && e.handle != h) {
    ::dlclose(h);
    throw Exception(TextoNativo(ErroCarga + QLatin1Char('\r') +
                                QStringLiteral("A biblioteca DarumaFrameWork já está carregada de outro arquivo.")));
  }
  e.handle = h;
  ++e.referencias;
  for (int i = 0; i < kTotal; ++i) e.tabela[std::size_t(i)] = ::dlsym(h, kFuncoesDaruma[i]);
}

void DescarregarDarumaFrameWork() {
  TEstadoDarumaFrameWork& e = EstadoDarumaFrameWork();
  // A release without a matching load closes nothing and cannot take the count below zero.
  if (e.handle && e.referencias > 0) {
    ::dlclose(e.handle);
    // After two loads the first release goes from 2 to 1 and keeps the table. The second reaches 0
    // and clears it, so a later ChamarDaruma raises its message instead of jumping to an address
    // that may no longer be mapped.
    if (--e.referencias == 0) {
      e.handle = nullptr;
      std::fill(e.tabela.begin(), e.tabela.end(), nullptr);
    }
  }
  // Runs on every call, even when no reference was held. Errors are swallowed because this
  // function is called from a destructor and from catch blocks, where another exception would end
  // the program or hide the first error.
  try {
    LiberarMemoria();
  } catch (...) {
  }
}
