#include "ecf/UBemaFI32.h"

#include "core/UPastaPrograma.h"
#include "devices/UBibliotecaFornecedor.h"
#include "shell/UConfig.h"
#include "voza/base/VOZaUtil.h"

#include <QtCore/QDir>

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

const char* const kNomes[] = {
    "Bematech_FI_AlteraSimboloMoeda", "Bematech_FI_ProgramaAliquota", "Bematech_FI_ProgramaHorarioVerao",
    "Bematech_FI_NomeiaDepartamento", "Bematech_FI_ProgramaArredondamento", "Bematech_FI_ProgramaTruncamento",
    "Bematech_FI_LinhasEntreCupons", "Bematech_FI_EspacoEntreLinhas", "Bematech_FI_ForcaImpactoAgulhas",
    "Bematech_FI_NumeroSerie", "Bematech_FI_NumeroSerieCriptografado", "Bematech_FI_NumeroSerieDescriptografado",
    "Bematech_FI_VersaoFirmware", "Bematech_FI_CGC_IE", "Bematech_FI_Cancelamentos",
    "Bematech_FI_NumeroCuponsCancelados", "Bematech_FI_UltimoItemVendido", "Bematech_FI_ClicheProprietario",
    "Bematech_FI_NumeroLoja", "Bematech_FI_SimboloMoeda", "Bematech_FI_MinutosLigada",
    "Bematech_FI_MinutosImprimindo", "Bematech_FI_VerificaModoOperacao", "Bematech_FI_VerificaEpromConectada",
    "Bematech_FI_VerificaTruncamento", "Bematech_FI_VerificaAliquotasIss", "Bematech_FI_VerificaDepartamentos",
    "Bematech_FI_VerificaTipoImpressora", "Bematech_FI_VerificaEstadoImpressora", "Bematech_FI_DadosUltimaReducao",
    "Bematech_FI_MonitoramentoPapel", "Bematech_FI_VerificaIndiceAliquotasIss", "Bematech_FI_VerificaEstadoGaveta",
    "Bematech_FI_ProgramaMoedaSingular", "Bematech_FI_ProgramaMoedaPlural", "Bematech_FI_AbrePortaSerial",
    "Bematech_FI_RetornoImpressora", "Bematech_FI_FechaPortaSerial", "Bematech_FI_AberturaDoDia",
    "Bematech_FI_FechamentoDoDia", "Bematech_FI_ImprimeConfiguracoesImpressora", "Bematech_FI_ImprimeDepartamentos",
    "Bematech_FI_InfoBalanca", "Bematech_FI_VersaoDll", "Bematech_FI_GrandeTotalCriptografado",
    "Bematech_FI_GrandeTotalDescriptografado", "Bematech_FI_NomeiaTotalizadorNaoSujeitoIcms",
    "Bematech_FI_AbreCupom", "Bematech_FI_VendeItem", "Bematech_FI_CancelaItemAnterior", "Bematech_FI_CancelaCupom",
    "Bematech_FI_FechaCupomResumido", "Bematech_FI_FechaCupom", "Bematech_FI_ResetaImpressora",
    "Bematech_FI_IniciaFechamentoCupom", "Bematech_FI_EfetuaFormaPagamentoDescricaoForma",
    "Bematech_FI_EstornoFormasPagamento", "Bematech_FI_UsaUnidadeMedida", "Bematech_FI_AumentaDescricaoItem",
    "Bematech_FI_Descontos", "Bematech_FI_ValorPagoUltimoCupom", "Bematech_FI_ContadoresTotalizadoresNaoFiscais",
    "Bematech_FI_VerificaTotalizadoresNaoFiscais", "Bematech_FI_Acrescimos", "Bematech_FI_ContadorBilhetePassagem",
    "Bematech_FI_VerificaFormasPagamento", "Bematech_FI_VerificaTotalizadoresParciais",
    "Bematech_FI_ValorFormaPagamento", "Bematech_FI_ValorTotalizadorNaoFiscal", "Bematech_FI_TotalIcmsCupom",
    "Bematech_FI_Autenticacao", "Bematech_FI_ProgramaCaracterAutenticacao", "Bematech_FI_AbreBilhetePassagem",
    "Bematech_FI_ImpressaoCarne", "Bematech_FI_ProgramaFormaPagamentoMFD", "Bematech_FI_EfetuaFormaPagamentoMFD",
    "Bematech_FI_CupomAdicionalMFD", "Bematech_FI_AcrescimoDescontoItemMFD", "Bematech_FI_AutenticacaoMFD",
    "Bematech_FI_EstornoNaoFiscalVinculadoMFD", "Bematech_FI_ContadoresTotalizadoresNaoFiscaisMFD",
    "Bematech_FI_VerificaTotalizadoresNaoFiscaisMFD", "Bematech_FI_VerificaTotalizadoresParciaisMFD",
    "Bematech_FI_AbreBilhetePassagemMFD", "Bematech_FI_CancelaAcrescimoDescontoItemMFD",
    "Bematech_FI_SubTotalizaCupomMFD", "Bematech_FI_SubTotalizaRecebimentoMFD",
    "Bematech_FI_AcrescimoDescontoSubtotalRecebimentoMFD", "Bematech_FI_AcrescimoDescontoSubtotalMFD",
    "Bematech_FI_CancelaAcrescimoDescontoSubtotalMFD", "Bematech_FI_CancelaAcrescimoDescontoSubtotalRecebimentoMFD",
    "Bematech_FI_TotalizaCupomMFD", "Bematech_FI_TotalizaRecebimentoMFD", "Bematech_FI_ValorFormaPagamentoMFD",
    "Bematech_FI_ValorTotalizadorNaoFiscalMFD", "Bematech_FI_CancelaItemNaoFiscalMFD",
    "Bematech_FI_AcrescimoItemNaoFiscalMFD", "Bematech_FI_CancelaAcrescimoNaoFiscalMFD",
    "Bematech_FI_TerminaFechamentoCupomPreVenda", "Bematech_FI_RelatorioGerencialTEF",
    "Bematech_FI_RecebimentoNaoFiscal", "Bematech_FI_UsaComprovanteNaoFiscalVinculado",
    "Bematech_FI_VerificaRecebimentoNaoFiscal", "Bematech_FI_IniciaModoTEF", "Bematech_FI_FinalizaModoTEF",
    "Bematech_FI_NomeiaRelatorioGerencialMFD", "Bematech_FI_AbreComprovanteNaoFiscalVinculadoMFD",
    "Bematech_FI_ReimpressaoNaoFiscalVinculadoMFD", "Bematech_FI_AbreRecebimentoNaoFiscalMFD",
    "Bematech_FI_EfetuaRecebimentoNaoFiscalMFD", "Bematech_FI_IniciaFechamentoRecebimentoNaoFiscalMFD",
    "Bematech_FI_FechaRecebimentoNaoFiscalMFD", "Bematech_FI_CancelaRecebimentoNaoFiscalMFD",
    "Bematech_FI_UsaRelatorioGerencialMFD", "Bematech_FI_UsaRelatorioGerencialMFDTEF",
    "Bematech_FI_SegundaViaNaoFiscalVinculadoMFD", "Bematech_FI_VerificaRecebimentoNaoFiscalMFD",
    "Bematech_FI_VerificaRelatorioGerencialMFD", "Bematech_FI_SubTotalComprovanteNaoFiscalMFD",
    "Bematech_FI_DAVEmitidosRelatorioGerencial", "Bematech_FI_AbreRelatorioMeiosPagamento",
    "Bematech_FI_UsaRelatorioMeiosPagamento", "Bematech_FI_FechaRelatorioMeiosPagamento",
    "Bematech_FI_NomeiaRelatorioMeiosDePagamento", "Bematech_FI_LeituraMemoriaFiscalData",
    "Bematech_FI_LeituraMemoriaFiscalReducao", "Bematech_FI_LeituraMemoriaFiscalSerialData",
    "Bematech_FI_LeituraMemoriaFiscalSerialReducao", "Bematech_FI_LeituraXSerial", "Bematech_FI_MapaResumo",
    "Bematech_FI_RelatorioTipo60Analitico", "Bematech_FI_RelatorioTipo60Mestre", "Bematech_FI_DadosSintegra",
    "Bematech_FI_RegistrosTipo60", "Bematech_FI_LeArquivoRetorno", "Bematech_FI_GeraRegistrosCAT52MFD",
    "Bematech_FI_GeraRegistrosCAT52MFDEx", "Bematech_FI_CNPJMFD", "Bematech_FI_InscricaoEstadualMFD",
    "Bematech_FI_InscricaoMunicipalMFD", "Bematech_FI_TempoOperacionalMFD",
    "Bematech_FI_MinutosEmitindoDocumentosFiscaisMFD", "Bematech_FI_ContadorOperacoesNaoFiscaisCanceladasMFD",
    "Bematech_FI_ContadorFitaDetalheMFD", "Bematech_FI_ComprovantesNaoFiscaisNaoEmitidosMFD",
    "Bematech_FI_NumeroSerieMemoriaMFD", "Bematech_FI_ReducoesRestantesMFD", "Bematech_FI_TotalLivreMFD",
    "Bematech_FI_TamanhoTotalMFD", "Bematech_FI_PercentualLivreMFD", "Bematech_FI_MapaResumoMFD",
    "Bematech_FI_RelatorioTipo60AnaliticoMFD", "Bematech_FI_VerificaEstadoImpressoraMFD",
    "Bematech_FI_ImprimeClicheMFD", "Bematech_FI_RelatorioSintegraMFD", "Bematech_FI_GeraRelatorioSintegraMFD",
    "Bematech_FI_DownloadMF", "Bematech_FI_AtivaDesativaVendaUmaLinhaMFD",
    "Bematech_FI_AtivaDesativaAlinhamentoEsquerdaMFD", "Bematech_FI_AtivaDesativaCorteProximoMFD",
    "Bematech_FI_AtivaDesativaTratamentoONOFFLineMFD", "Bematech_FI_StatusEstendidoMFD",
    "Bematech_FI_VerificaFlagCorteMFD", "Bematech_FI_TempoRestanteComprovanteMFD", "Bematech_FI_UFProprietarioMFD",
    "Bematech_FI_GrandeTotalUltimaReducaoMFD", "Bematech_FI_InicioFimCOOsMFD",
    "Bematech_FI_AbreDocumentoAuxiliarVenda", "Bematech_FI_UsaDocumentoAuxiliarVenda",
    "Bematech_FI_FechaDocumentoAuxiliarVenda", "Bematech_FI_DAVEmitidosArquivo",
    "Bematech_FI_LeituraMemoriaFiscalSerialDataPAFECF", "Bematech_FI_LeituraMemoriaFiscalSerialReducaoPAFECF",
    "Bematech_FI_EspelhoMFD", "Bematech_FI_IdentificacaoPAFECF",
    "Bematech_FI_NomeiaRelatorioDocumentoAuxiliarDeVenda", "Bematech_FI_NomeiaRelatorioDAVEmitidos",
    "Bematech_FI_NomeiaRelatorioIdentificacaoPAFECF", "Bematech_FI_NomeiaRelatoriosPAFECF",
    "Bematech_FI_GeraRegistrosSpedMFD", "Bematech_FI_CancelaImpressaoCheque", "Bematech_FI_VerificaStatusCheque",
    "Bematech_FI_ImprimeCheque", "Bematech_FI_IncluiCidadeFavorecido", "Bematech_FI_ImprimeCopiaCheque",
    "Bematech_FI_LeituraChequeMFD", "Bematech_FI_ImprimeChequeMFD", "Bematech_FI_ImprimeInformacaoChequeMFD",
    "Bematech_FI_TerminaFechamentoCupomCodigoBarrasMFD", "Bematech_FI_ConfiguraCodigoBarrasMFD",
    "Bematech_FI_CodigoBarrasUPCAMFD", "Bematech_FI_CodigoBarrasUPCEMFD", "Bematech_FI_CodigoBarrasEAN13MFD",
    "Bematech_FI_CodigoBarrasEAN8MFD", "Bematech_FI_CodigoBarrasCODE39MFD", "Bematech_FI_CodigoBarrasCODE93MFD",
    "Bematech_FI_CodigoBarrasCODE128MFD", "Bematech_FI_CodigoBarrasITFMFD", "Bematech_FI_CodigoBarrasCODABARMFD",
    "Bematech_FI_CodigoBarrasISBNMFD", "Bematech_FI_CodigoBarrasMSIMFD", "Bematech_FI_CodigoBarrasPLESSEYMFD",
    "Bematech_FI_CodigoBarrasPDF417MFD", "Bematech_FIR_AbreCupomRestaurante", "Bematech_FIR_RegistraVenda",
    "Bematech_FIR_CancelaVenda", "Bematech_FIR_ConferenciaMesa", "Bematech_FIR_AbreConferenciaMesa",
    "Bematech_FIR_FechaConferenciaMesa", "Bematech_FIR_TransferenciaMesa", "Bematech_FIR_ContaDividida",
    "Bematech_FIR_FechaCupomContaDividida", "Bematech_FIR_TransferenciaItem", "Bematech_FIR_RelatorioMesasAbertas",
    "Bematech_FIR_ImprimeCardapio", "Bematech_FIR_RelatorioMesasAbertasSerial", "Bematech_FIR_CardapioPelaSerial",
    "Bematech_FIR_RegistroVendaSerial", "Bematech_FIR_VerificaMemoriaLivre", "Bematech_FIR_FechaCupomRestaurante",
    "Bematech_FIR_FechaCupomResumidoRestaurante", "Bematech_FI_AbreCupomMFD",
    "Bematech_FI_VendeItemArredondamentoMFD", "Bematech_FI_VendeItemDepartamento",
    "Bematech_FI_CancelaItemGenerico", "Bematech_FI_CancelaCupomMFD", "Bematech_FI_IniciaFechamentoCupomMFD",
    "Bematech_FI_EfetuaFormaPagamento", "Bematech_FI_TerminaFechamentoCupom", "Bematech_FI_SubTotal",
    "Bematech_FI_AbreComprovanteNaoFiscalVinculado", "Bematech_FI_UsaComprovanteNaoFiscalVinculadoTEF",
    "Bematech_FI_FechaComprovanteNaoFiscalVinculado", "Bematech_FI_Sangria", "Bematech_FI_Suprimento",
    "Bematech_FI_AbreRelatorioGerencialMFD", "Bematech_FI_RelatorioGerencial",
    "Bematech_FI_FechaRelatorioGerencial", "Bematech_FI_AcionaGaveta", "Bematech_FI_LeituraX",
    "Bematech_FI_ReducaoZ", "Bematech_FI_VerificaImpressoraLigada",
    "Bematech_FI_HabilitaDesabilitaRetornoEstendidoMFD", "Bematech_FI_RetornoImpressoraMFD",
    "Bematech_FI_FlagsFiscais", "Bematech_FI_DataHoraImpressora", "Bematech_FI_DataMovimento",
    "Bematech_FI_DataMovimentoUltimaReducaoMFD", "Bematech_FI_DataHoraReducao",
    "Bematech_FI_DataHoraUltimoDocumentoMFD", "Bematech_FI_DataHoraGravacaoUsuarioSWBasicoMFAdicional",
    "Bematech_FI_NumeroCupom", "Bematech_FI_ContadorCupomFiscalMFD", "Bematech_FI_ContadorComprovantesCreditoMFD",
    "Bematech_FI_NumeroIntervencoes", "Bematech_FI_NumeroReducoes", "Bematech_FI_NumeroOperacoesNaoFiscais",
    "Bematech_FI_ContadorRelatoriosGerenciaisMFD", "Bematech_FI_GrandeTotal", "Bematech_FI_NumeroCaixa",
    "Bematech_FI_NumeroSerieMFD", "Bematech_FI_NumeroSubstituicoesProprietario", "Bematech_FI_VersaoFirmwareMFD",
    "Bematech_FI_MarcaModeloTipoImpressoraMFD", "Bematech_FI_VerificaFormasPagamentoMFD",
    "Bematech_FI_RetornoAliquotas", "Bematech_FI_DadosUltimaReducaoMFD", "Bematech_FI_InicioFimGTsMFD",
    "Bematech_FI_DownloadMFD", "Bematech_FI_FormatoDadosMFD", "Bematech_FI_ArquivoMFD",
    "Bematech_FI_LeituraMemoriaFiscalDataMFD", "Bematech_FI_LeituraMemoriaFiscalSerialDataMFD",
    "Bematech_FI_LeituraMemoriaFiscalReducaoMFD", "Bematech_FI_LeituraMemoriaFiscalSerialReducaoMFD",
    "Bematech_FI_ReloadINIFile", "Bematech_FI_ArquivoMFDPath", "Bematech_FI_GeraRegistrosSpedCompleto",
};
constexpr int kTotal = int(sizeof kNomes / sizeof kNomes[0]);
static_assert(kTotal == 278);

struct TEstado {
  void* handle = nullptr;
  QString caminho;  // the file loaded
  std::vector<void*> tabela = std::vector<void*>(kTotal, nullptr);
};
TEstado& Estado() {
  static TEstado e;
  return e;
}

}  // namespace

QString CaminhoBemaFI32() {
  const QString padrao = QDir(PastaDoPrograma()).absoluteFilePath(QStringLiteral("libBemaFI32.so"));
  return TConfigIni::GetInstance()
      ->LerValor(QStringLiteral("BemaFI32"), QStringLiteral("Biblioteca"), padrao)
      .toString()
      .trimmed();
}

const QStringList& NomesBemaFI32() {
  static const QStringList nomes = [] {
    QStringList l;
    for (const char* n : kNomes) l << QString::fromLatin1(n);
    return l;
  }();
  return nomes;
}

void* EntradaBemaFI32(const char* ANome) {
  TEstado& e = Estado();
  if (!e.handle) return nullptr;
  for (int i = 0; i < kTotal; ++i)
    if (std::strcmp(kNomes[i], ANome) == 0) return e.tabela[std::size_t(i)];
  return nullptr;
}

void FuncaoBemaFI32Ausente(const char* ANome) {
  throw Exception(QStringLiteral("Função %1 não disponível na biblioteca BemaFI32.").arg(QString::fromLatin1(ANome)));
}

namespace {
// Loading again while loaded: the earlier reference is given back, the
// table is filled anew.
void PreencherBemaFI32(void* h, const QString& caminho) {
  TEstado& e = Estado();
  if (e.handle) ::dlclose(e.handle);
  e.handle = h;
  e.caminho = caminho;
  for (int i = 0; i < kTotal; ++i) e.tabela[std::size_t(i)] = ::dlsym(h, kNomes[i]);
}
}  // namespace

void CarregarBemaFI32De(const QString& Caminho, const QString& ErroCarga) {
  const int barra = int(Caminho.lastIndexOf(QLatin1Char('/')));
  PreencherBemaFI32(AbrirBibliotecaFornecedorNaPasta(Caminho.left(barra + 1), Caminho.mid(barra + 1), ErroCarga,
                                                     "BemaFI32:"),
                    Caminho);
}

QString BemaFI32Carregada() { return Estado().handle ? Estado().caminho : QString(); }

bool CarregarBemaFI32() {
  const QString caminho = CaminhoBemaFI32();
  PreencherBemaFI32(
      AbrirBibliotecaFornecedor(caminho, QStringLiteral("Erro ao carregar a biblioteca BemaFI32.dll"), "BemaFI32:"),
      caminho);
  if (!EntradaBemaFI32("Bematech_FI_AlteraSimboloMoeda")) {
    DescarregarBemaFI32();
    throw Exception(TextoNativo(QStringLiteral("Erro ao carregar as funções da biblioteca BemaFI32.dll")));
  }
  return true;
}

void DescarregarBemaFI32() {
  TEstado& e = Estado();
  if (e.handle) ::dlclose(e.handle);
  e.handle = nullptr;
  e.caminho.clear();
  std::fill(e.tabela.begin(), e.tabela.end(), nullptr);
}
