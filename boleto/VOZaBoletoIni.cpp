// The slip data INI file: the input other programs hand over (beneficiary,
// bank, account and titles) and the summary written after a return.

#include "boleto/VOZaBoleto.h"

#include "voza/base/VOZaUtil.h"
#include "voza/base/VOZaUtilBytes.h"
#include "voza/base/VOZaUtilNumeros.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

#include <cmath>
#include <iterator>
#include <QtCore/QtDebug>

namespace {

// Used by both LerArqIni and GravarArqIni, so changing a section name here changes reading and
// writing together.
const QString kCedenteIni = QStringLiteral("CEDENTE");
const QString kBancoIni = QStringLiteral("BANCO");
const QString kContaIni = QStringLiteral("CONTA");

// Typed reads of one section, with the defaults of the file format.
struct TLeitorSecaoIni {
  // A reference, not a copy: the INI must outlive the reader. LerArqIni keeps it as a local
  // declared before its readers.
  const TIniMemoria& ini;
  QString secao;

  bool Tem(const QString& chave) const { return ini.ValorExiste(secao, chave); }
  // Returns the text without trimming it here; the typed reads below trim for themselves, and
  // callers that need trimmed text do it at the call.
  QString Texto(const QString& chave, const QString& padrao = QString()) const {
    return ini.LerTexto(secao, chave, padrao);
  }
  // Accepts decimal and 0x hexadecimal: "0x1F" gives 31 and "12" gives 12. A missing key, blank
  // text, trailing letters as in "12a" or a number too large for an int all give padrao, so a bad
  // value cannot be told from an absent one.
  int Inteiro(const QString& chave, int padrao) const {
    QString v;
    if (!Tem(chave)) return padrao;
    v = ini.LerTexto(secao, chave).trimmed();
    bool ok = false;
    const int n = v.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ? v.mid(2).toInt(&ok, 16) : v.toInt(&ok);
    return ok ? n : padrao;
  }
  // The file writes flags as numbers: 0 is false and any other integer is true. A word such as
  // "true" is not a number, so it gives padrao.
  bool Booleano(const QString& chave, bool padrao) const { return Inteiro(chave, padrao ? 1 : 0) != 0; }
  double Decimal(const QString& chave, double padrao) const {
    return TextoParaFloatDef(Texto(chave).trimmed(), padrao);
  }
  // NaN as the fallback tells unreadable text apart from a real amount, so "0" gives zero while
  // blank or unreadable text gives padrao. The default is returned as the Currency it is, without
  // a detour through a double.
  Currency Dinheiro(const QString& chave, Currency padrao) const {
    const QString v = Texto(chave).trimmed();
    if (v.isEmpty()) return padrao;
    const double d = TextoParaFloatDef(v, std::nan(""));
    return std::isnan(d) ? padrao : Currency::FromDoubleHalfEven(d);
  }
  // Missing, blank and unreadable dates all give padrao. Callers pass an invalid QDateTime where a
  // title may go without the date, and the current moment where it needs one.
  QDateTime Data(const QString& chave, const QDateTime& padrao) const {
    const QString v = Texto(chave).trimmed();
    if (v.isEmpty()) return padrao;
    return TextoParaDataHoraDef(v, padrao, QStringLiteral("dd/mm/yyyy"));
  }
  // The bar separates lines, so "a|b" gives two and "a||b" three, the middle one empty. Empty text
  // is handled apart because split would return a list holding one empty line instead of an empty
  // list.
  QStringList Linhas(const QString& chave) const {
    const QString v = Texto(chave);
    return v.isEmpty() ? QStringList() : v.split(QLatin1Char('|'));
  }
};

// Built once, on first use, and shared by later calls; the returned reference stays valid until
// the program ends.
const QString& NaoDefinido() {
  static const QString s = QString::fromUtf8("Não definido");
  return s;
}

// An undefined bank is recognised by its name alone, compared with case after trimming. The name a
// bank class gives for the undefined state must therefore match this text, or the check lets it
// through.
void ExigirBanco(TVOZaBanco& banco) {
  if (banco.Nome().trimmed() == NaoDefinido())
    throw EVOZaBoletoException(QString::fromUtf8("Banco não definido ou não implementado no VOZaBoleto!"));
}

// The member names of the occurrence kinds, as the summary writes them.
QString NomeTipoOcorrencia(TVOZaTipoOcorrencia t);

// INI lines with values set in place: a key that exists in its section is
// rewritten, a new one goes at the end of its section, a new section at the
// end of the file.  Section and key names compare without case.
class TIniGravacao {
 public:
  // Takes the lines by value and moves them in, so the caller's list is not changed by later
  // writes.
  explicit TIniGravacao(QStringList linhas) : fLinhas(std::move(linhas)) {}
  // First finds the range of the section, from its header at inicio up to fim, then looks for the
  // key inside that range only. When a section name appears twice, the first one is used. Each
  // call scans the lines again, so no index has to be kept in step with insertions.
  void Escrever(const QString& secao, const QString& chave, const QString& valor) {
    int inicio = -1, fim = int(fLinhas.size());
    for (int i = 0; i < fLinhas.size(); ++i) {
      const QString l = fLinhas[i].trimmed();
      if (l.startsWith(QLatin1Char('[')) && l.endsWith(QLatin1Char(']'))) {
        // The next header after the section found ends it. Without this stop, a key of the same
        // name in a later section could be rewritten.
        if (inicio >= 0) {
          fim = i;
          break;
        }
        // The name is compared without brackets and outer blanks, so "[ Cedente ]" matches
        // CEDENTE.
        if (l.mid(1, l.size() - 2).trimmed().compare(secao, Qt::CaseInsensitive) == 0) inicio = i;
      }
    }
    const QString nova = chave + QLatin1Char('=') + valor;
    // A new section is set off by a blank line, unless the file is empty or already ends in one.
    // It is created together with its first key, so no empty section is left behind.
    if (inicio < 0) {
      if (!fLinhas.isEmpty() && !fLinhas.last().trimmed().isEmpty()) fLinhas << QString();
      fLinhas << QLatin1Char('[') + secao + QLatin1Char(']') << nova;
      return;
    }
    // Tracks the last line with content, so that a new key goes above the blank lines that
    // separate the sections. For "[A]", "x=1", "", "[B]" inicio is 0, fim is 3 and ultima ends at
    // 1: the key is inserted at 2, before the blank line. In an empty section it goes right under
    // the header.
    int ultima = inicio;
    for (int i = inicio + 1; i < fim; ++i) {
      const QString l = fLinhas[i];
      const qsizetype igual = l.indexOf(QLatin1Char('='));
      if (!l.trimmed().isEmpty()) ultima = i;
      // Lines without "=" or starting with it have no key and are passed over. A line commented
      // out as ";Nome=x" has the key ";Nome" and so is not taken for Nome.
      if (igual > 0 && l.left(igual).trimmed().compare(chave, Qt::CaseInsensitive) == 0) {
        // The whole line is replaced: the spelling of the key follows chave, and spaces around the
        // old "=" are lost. Only the first match is rewritten.
        fLinhas[i] = nova;
        return;
      }
    }
    fLinhas.insert(ultima + 1, nova);
  }
  // Each line ends in CR LF, the last one included. The text goes out in the same ANSI coding that
  // GravarArqIni decodes when it loads an existing file, so accents survive repeated rewriting.
  QByteArray Bytes() const { return TextoParaAnsi(fLinhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")); }

 private:
  // Lines without their line ends; Bytes puts those back.
  QStringList fLinhas;
};

// An unset date is written as 30/12/1899, day zero of the OLE and Delphi date count, so the key is
// present in the summary even when the title has no such date.
QString DataIni(const QDateTime& d) {
  return d.isValid() ? FormatarData(d, QStringLiteral("dd/mm/yyyy")) : QStringLiteral("30/12/1899");
}

QString DecimalIni(double v) { return FloatParaTexto(v, QLatin1Char(',')); }

}  // namespace

namespace {

// In the order of the enumeration (its ordinals index the table).
const char* const kNomesTipoOcorrencia[] = {
    "toRemessaRegistrar", "toRemessaBaixar", "toRemessaDebitarEmConta", "toRemessaConcederAbatimento",
    "toRemessaCancelarAbatimento", "toRemessaConcederDesconto", "toRemessaCancelarDesconto",
    "toRemessaAlterarVencimento", "toRemessaAlterarVencimentoSustarProtesto", "toRemessaProtestar",
    "toRemessaSustarProtesto", "toRemessaCancelarInstrucaoProtestoBaixa",
    "toRemessaCancelarInstrucaoProtesto", "toRemessaDispensarJuros", "toRemessaAlterarNomeEnderecoSacado",
    "toRemessaAlterarNumeroControle", "toRemessaOutrasOcorrencias", "toRemessaAlterarControleParticipante",
    "toRemessaAlterarSeuNumero", "toRemessaTransfCessaoCreditoIDProd10", "toRemessaTransferenciaCarteira",
    "toRemessaDevTransferenciaCarteira", "toRemessaDesagendarDebitoAutomatico",
    "toRemessaAcertarRateioCredito", "toRemessaCancelarRateioCredito", "toRemessaAlterarUsoEmpresa",
    "toRemessaNaoProtestar", "toRemessaProtestoFinsFalimentares", "toRemessaBaixaporPagtoDiretoCedente",
    "toRemessaCancelarInstrucao", "toRemessaAlterarVencSustarProtesto", "toRemessaCedenteDiscordaSacado",
    "toRemessaCedenteSolicitaDispensaJuros", "toRemessaOutrasAlteracoes", "toRemessaAlterarModalidade",
    "toRemessaAlterarExclusivoCliente", "toRemessaNaoCobrarJurosMora", "toRemessaCobrarJurosMora",
    "toRemessaAlterarValorTitulo", "toRemessaExcluirSacadorAvalista", "toRemessaAlterarNumeroDiasProtesto",
    "toRemessaAlterarPrazoProtesto", "toRemessaAlterarPrazoDevolucao", "toRemessaAlterarOutrosDados",
    "toRemessaAlterarDadosEmissaoBloqueto", "toRemessaAlterarProtestoDevolucao",
    "toRemessaAlterarDevolucaoProtesto", "toRemessaNegativacaoSerasa", "toRemessaExcluirNegativacaoSerasa",
    "toRemessaAlterarJurosMora", "toRemessaAlterarMulta", "toRemessaDispensarMulta",
    "toRemessaAlterarDesconto", "toRemessaNaoConcederDesconto", "toRemessaAlterarValorAbatimento",
    "toRemessaAlterarPrazoLimiteRecebimento", "toRemessaDispensarPrazoLimiteRecebimento",
    "toRemessaAlterarNumeroTituloBeneficiario", "toRemessaAlterarDadosPagador",
    "toRemessaAlterarDadosSacadorAvalista", "toRemessaRecusaAlegacaoPagador",
    "toRemessaAlterarDadosRateioCredito", "toRemessaPedidoCancelamentoDadosRateioCredito",
    "toRemessaPedidoDesagendamentoDebietoAutom", "toRemessaAlterarEspecieTitulo",
    "toRemessaAlterarContratoCobran", "toRemessaNegativacaoSemProtesto",
    "toRemessaBaixaTituloNegativadoSemProtesto", "toRemessaAlterarValorMinimo", "toRemessaAlterarValorMaximo",
    "toRemessaExcluirNegativacaoSerasaBaixar", "toRetornoAbatimentoCancelado", "toRetornoAbatimentoConcedido",
    "toRetornoAcertoControleParticipante", "toRetornoAcertoDadosRateioCredito", "toRetornoAcertoDepositaria",
    "toRetornoAguardandoAutorizacaoProtestoEdital", "toRetornoAlegacaoDoSacado",
    "toRetornoAlteracaoDadosBaixa", "toRetornoAlteracaoDadosNovaEntrada", "toRetornoAlteracaoDadosRejeitados",
    "toRetornoAlteracaoDataEmissao", "toRetornoAlteracaoEspecie", "toRetornoAlteracaoInstrucao",
    "toRetornoAlteracaoOpcaoDevolucaoParaProtestoConfirmada",
    "toRetornoAlteracaoOpcaoProtestoParaDevolucaoConfirmada", "toRetornoAlteracaoOutrosDadosRejeitada",
    "toRetornoAlteracaoReemissaoBloquetoConfirmada", "toRetornoAlteracaoSeuNumero",
    "toRetornoAlteracaoUsoCedente", "toRetornoAlterarDataDesconto", "toRetornoAlterarPrazoLimiteRecebimento",
    "toRetornoAlterarSacadorAvalista", "toRetornoBaixaAutomatica", "toRetornoBaixaCreditoCCAtravesSispag",
    "toRetornoBaixaCreditoCCAtravesSispagSemTituloCorresp", "toRetornoBaixado",
    "toRetornoBaixadoFrancoPagamento", "toRetornoBaixadoInstAgencia", "toRetornoBaixadoPorDevolucao",
    "toRetornoBaixadoViaArquivo", "toRetornoBaixaLiquidadoEdital", "toRetornoBaixaManualConfirmada",
    "toRetornoBaixaOuLiquidacaoEstornada", "toRetornoBaixaPorProtesto", "toRetornoBaixaPorTerSidoLiquidado",
    "toRetornoBaixaRejeitada", "toRetornoBaixaSimples", "toRetornoBaixaSolicitada",
    "toRetornoBaixaTituloNegativadoSemProtesto", "toRetornoBaixaTransferenciaParaDesconto",
    "toRetornoCancelamentoDadosRateio", "toRetornoChequeCompensado", "toRetornoChequeDevolvido",
    "toRetornoChequePendenteCompensacao", "toRetornoCobrancaContratual", "toRetornoCobrancaCreditar",
    "toRetornoComandoRecusado", "toRetornoConfCancelamentoNegativacaoExpressaTarifa",
    "toRetornoConfEntradaNegativacaoExpressaTarifa",
    "toRetornoConfExclusaoEntradaNegativacaoExpressaPorLiquidacaoTarifa",
    "toRetornoConfInstrucaoTransferenciaCarteiraModalidadeCobranca",
    "toRetornoConfirmacaoAlteracaoBancoSacado", "toRetornoConfirmacaoAlteracaoJurosMora",
    "toRetornoConfirmacaoEmailSMS", "toRetornoConfirmacaoEntradaCobrancaSimples",
    "toRetornoConfirmacaoExclusaoBancoSacado", "toRetornoConfirmacaoInclusaoBancoSacado",
    "toRetornoConfirmacaoPedidoExclNegativacao", "toRetornoConfirmacaoRecebPedidoNegativacao",
    "toRetornoConfirmaRecebimentoInstrucaoNaoNegativar",
    "toRetornoConfRecebimentoInstCancelamentoNegativacaoExpressa",
    "toRetornoConfRecebimentoInstEntradaNegativacaoExpressa",
    "toRetornoConfRecebimentoInstExclusaoEntradaNegativacaoExpressa", "toRetornoCustasCartorio",
    "toRetornoCustasCartorioDistribuidor", "toRetornoCustasEdital", "toRetornoCustasIrregularidade",
    "toRetornoCustasProtesto", "toRetornoCustasSustacao", "toRetornoCustasSustacaoJudicial",
    "toRetornoDadosAlterados", "toRetornoDebitoCustasAntecipadas", "toRetornoDebitoDiretoAutorizado",
    "toRetornoDebitoDiretoNaoAutorizado", "toRetornoDebitoEmConta",
    "toRetornoDebitoMensalTarifaAvisoMovimentacaoTitulos", "toRetornoDebitoMensalTarifasExtradoPosicao",
    "toRetornoDebitoMensalTarifasManutencaoTitulosVencidos", "toRetornoDebitoMensalTarifasOutrasInstrucoes",
    "toRetornoDebitoMensalTarifasOutrasOcorrencias", "toRetornoDebitoMensalTarifasProtestos",
    "toRetornoDebitoMensalTarifasSustacaoProtestos", "toRetornoDebitoTarifas",
    "toRetornoDesagendamentoDebitoAutomatico", "toRetornoDescontoCancelado", "toRetornoDescontoConcedido",
    "toRetornoDescontoRetificado", "toRetornoDespesaCartorio", "toRetornoDespesasProtesto",
    "toRetornoDespesasSustacaoProtesto", "toRetornoDevolvidoPeloCartorio", "toRetornoDispensarIndexador",
    "toRetornoDispensarPrazoLimiteRecebimento", "toRetornoEmailSMSRejeitado",
    "toRetornoEmissaoBloquetoBancoSacado", "toRetornoEncaminhadoACartorio", "toRetornoEnderecoSacadoAlterado",
    "toRetornoEntradaBorderoManual", "toRetornoEntradaConfirmadaRateioCredito", "toRetornoEntradaEmCartorio",
    "toRetornoEntradaRegistradaAguardandoAvaliacao", "toRetornoEntradaRejeitaCEPIrregular",
    "toRetornoEntradaRejeitadaCarne", "toRetornoEntradaTituloBancoSacadoRejeitada",
    "toRetornoEqualizacaoVendor", "toRetornoEstornoBaixaLiquidacao", "toRetornoEstornoPagamento",
    "toRetornoEstornoProtesto", "toRetornoInstrucaoCancelada",
    "toRetornoInstrucaoNegativacaoExpressaRejeitada", "toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente",
    "toRetornoInstrucaoRejeitada", "toRetornoIOFInvalido", "toRetornoJurosDispensados", "toRetornoLiquidado",
    "toRetornoLiquidadoAposBaixaOuNaoRegistro", "toRetornoLiquidadoEmCartorio",
    "toRetornoLiquidadoParcialmente", "toRetornoLiquidadoPorConta", "toRetornoLiquidadoSaldoRestante",
    "toRetornoLiquidadoSemRegistro", "toRetornoManutencaoBancoSacadoRejeitada",
    "toRetornoManutencaoSacadoRejeitada", "toRetornoManutencaoTituloVencido",
    "toRetornoNegativacaoExpressaInformacional", "toRetornoNomeSacadoAlterado",
    "toRetornoOcorrenciasDoSacado", "toRetornoOutrasOcorrencias", "toRetornoOutrasTarifasAlteracao",
    "toRetornoPagadorDDA", "toRetornoPrazoDevolucaoAlterado", "toRetornoPrazoProtestoAlterado",
    "toRetornoProtestado", "toRetornoProtestoImediatoFalencia", "toRetornoProtestoOuSustacaoEstornado",
    "toRetornoProtestoSustado", "toRetornoRecebimentoInstrucaoAlterarDados",
    "toRetornoRecebimentoInstrucaoAlterarEnderecoSacado", "toRetornoRecebimentoInstrucaoAlterarJuros",
    "toRetornoRecebimentoInstrucaoAlterarNomeSacado", "toRetornoRecebimentoInstrucaoAlterarTipoCobranca",
    "toRetornoRecebimentoInstrucaoAlterarValorTitulo", "toRetornoRecebimentoInstrucaoAlterarVencimento",
    "toRetornoRecebimentoInstrucaoBaixar", "toRetornoRecebimentoInstrucaoCancelarAbatimento",
    "toRetornoRecebimentoInstrucaoCancelarDesconto", "toRetornoRecebimentoInstrucaoConcederAbatimento",
    "toRetornoRecebimentoInstrucaoConcederDesconto", "toRetornoRecebimentoInstrucaoDispensarJuros",
    "toRetornoRecebimentoInstrucaoNaoProtestar", "toRetornoRecebimentoInstrucaoProtestar",
    "toRetornoRecebimentoInstrucaoSustarProtesto", "toRetornoReembolsoDevolucaoDescontoVendor",
    "toRetornoReembolsoNaoEfetuado", "toRetornoReembolsoTransferenciaDescontoVendor",
    "toRetornoRegistroConfirmado", "toRetornoRegistroRecusado", "toRetornoRelacaoDeTitulos",
    "toRetornoRemessaRejeitada", "toRetornoReservado", "toRetornoRetiradoDeCartorio",
    "toRetornoSegundaViaInstrumentoProtesto", "toRetornoSegundaViaInstrumentoProtestoCartorio",
    "toRetornoSolicitacaoImpressaoTituloConfirmada", "toRetornoSustacaoEnvioCartorio",
    "toRetornoSustadoJudicial", "toRetornoTarifaAvisoCobranca",
    "toRetornoTarifaDeManutencaoDeTitulosVencidos", "toRetornoTarifaDeRelacaoDasLiquidacoes",
    "toRetornoTarifaEmailCobrancaAtivaEletronica", "toRetornoTarifaEmissaoAvisoMovimentacaoTitulos",
    "toRetornoTarifaEmissaoBoletoEnvioDuplicata", "toRetornoTarifaExtratoPosicao", "toRetornoTarifaInstrucao",
    "toRetornoTarifaMensalBaixasBancosCorrespCarteira", "toRetornoTarifaMensalBaixasCarteira",
    "toRetornoTarifaMensalCancelamentoNegativacaoExpressa",
    "toRetornoTarifaMensalEmailCobrancaAtivaEletronica", "toRetornoTarifaMensalEmissaoBoletoEnvioDuplicata",
    "toRetornoTarifaMensalExclusaoEntradaNegativacaoExpressa",
    "toRetornoTarifaMensalExclusaoNegativacaoExpressaPorLiquidacao",
    "toRetornoTarifaMensalLiquidacoesBancosCorrespCarteira", "toRetornoTarifaMensalLiquidacoesCarteira",
    "toRetornoTarifaMensalPorBoletoAte03EnvioCobrancaAtivaEletronica",
    "toRetornoTarifaMensalRefEntradasBancosCorrespCarteira",
    "toRetornoTarifaMensalSMSCobrancaAtivaEletronica", "toRetornoTarifaOcorrencias",
    "toRetornoTarifaPorBoletoAte03EnvioCobrancaAtivaEletronica", "toRetornoTarifaSMSCobrancaAtivaEletronica",
    "toRetornoTipoCobrancaAlterado", "toRetornoTituloDDANaoReconhecidoPagador",
    "toRetornoTituloDDAReconhecidoPagador", "toRetornoTituloDDARecusadoCIP", "toRetornoTituloEmSer",
    "toRetornoTituloJaBaixado", "toRetornoTituloNaoExiste", "toRetornoTituloPagamentoCancelado",
    "toRetornoTituloPagoEmCheque", "toRetornoTituloSustadoJudicialmente", "toRetornoTransferenciaCarteira",
    "toRetornoTransferenciaCarteiraBaixa", "toRetornoTransferenciaCarteiraEntrada",
    "toRetornoTransferenciaCedente", "toRetornoTransitoPagoCartorio", "toRetornoVencimentoAlterado",
    "toRetornoRejeicaoSacado", "toRetornoAceiteSacado", "toRetornoLiquidadoOnLine",
    "toRetornoEstornoLiquidacaoOnLine", "toRetornoConfirmacaoAlteracaoValorNominal",
    "toRetornoConfirmacaoAlteracaoValorpercentualMinimoMaximo", "toTipoOcorrenciaNenhum",
    "toRetornoConfRecPedidoNegativacao", "toRetornoConfRecPedidoExclusaoNegativacao",
    "toRetornoConfEntradaNegativacao", "toRetornoEntradaNegativacaoRejeitada",
    "toRetornoConfExclusaoNegativacao", "toRetornoExclusaoNegativacaoRejeitada",
    "toRetornoExcusaoNegativacaoOutrosMotivos", "toRetornoOcorrenciaInfOutrosMotivos",
    "toRetornoInclusaoNegativacao", "toRetornoExclusaoNegativacao", "toRetornoEmTransito",
    "toRemessaSustarProtestoBaixarTitulo", "toRemessaSustarProtestoManterCarteira",
    "toRemessaRecusaAlegacaoSacado",
};
// Ties the length of the table to the last ordinal: a kind inserted before that one without a name
// here stops the build. It checks the count only, so two names in the wrong order would compile
// and give wrong names in the summary. A kind added after the last one needs this line changed
// too.
static_assert(std::size(kNomesTipoOcorrencia) == toRemessaRecusaAlegacaoSacado + 1);

// The kind may come from an integer in a file, which LerArqIni casts without comparing it with the
// table. An ordinal outside the table gives empty text here instead of a read past its end.
QString NomeTipoOcorrencia(TVOZaTipoOcorrencia t) {
  const int i = int(t);
  return i >= 0 && i < int(std::size(kNomesTipoOcorrencia)) ? QString::fromLatin1(kNomesTipoOcorrencia[i]) : QString();
}

}  // namespace

// Reads beneficiary, bank and account, then the titles, which need a defined bank. Returns true
// once one of the three sections or a title has been read. Values are applied as they are read: if
// the bank check throws, the beneficiary data set before it stays changed.
bool TVOZaBoleto::LerArqIni(const QString& AIniBoletos) {
  TIniMemoria ini;
  CarregarIni(TextoParaAnsi(AIniBoletos), ini);
  bool lido = false;

  if (ini.SecaoExiste(kCedenteIni)) {
    const TLeitorSecaoIni s{ini, kCedenteIni};
    TVOZaCedente& c = *fCedente;
    // Only 0 means a natural person; 1, 2, any other number and a missing key give pJuridica.
    // Unlike the fields below, the value already in the component is not kept when the key is
    // absent.
    c.TipoInscricao = s.Inteiro(QStringLiteral("TipoPessoa"), 2) == 0 ? pFisica : pJuridica;
    // Here and below the current value is the default, so a file with a few keys changes those
    // fields and leaves the rest alone.
    c.Nome = s.Texto(QStringLiteral("Nome"), c.Nome);
    c.SetCNPJCPF(s.Texto(QStringLiteral("CNPJCPF"), c.CNPJCPF()));
    c.Logradouro = s.Texto(QStringLiteral("Logradouro"), c.Logradouro);
    c.NumeroRes = s.Texto(QStringLiteral("Numero"), c.NumeroRes);
    c.Bairro = s.Texto(QStringLiteral("Bairro"), c.Bairro);
    c.Cidade = s.Texto(QStringLiteral("Cidade"), c.Cidade);
    c.CEP = s.Texto(QStringLiteral("CEP"), c.CEP);
    c.Complemento = s.Texto(QStringLiteral("Complemento"), c.Complemento);
    c.UF = s.Texto(QStringLiteral("UF"), c.UF);
    c.CodigoCedente = s.Texto(QStringLiteral("CodigoCedente"), c.CodigoCedente);
    c.Modalidade = s.Texto(QStringLiteral("MODALIDADE"), c.Modalidade);
    c.CodigoTransmissao = s.Texto(QStringLiteral("CODTRANSMISSAO"), c.CodigoTransmissao);
    c.Convenio = s.Texto(QStringLiteral("CONVENIO"), c.Convenio);
    // The file holds the ordinal of the enumeration, so reordering its members would change the
    // meaning of existing files.
    c.CaracTitulo = TVOZaCaracTitulo(s.Inteiro(QStringLiteral("CaracTitulo"), c.CaracTitulo));
    c.TipoCarteira = TVOZaTipoCarteira(s.Inteiro(QStringLiteral("TipoCarteira"), c.TipoCarteira));
    c.TipoDocumento = s.Inteiro(QStringLiteral("TipoDocumento"), c.TipoDocumento);
    // The layout is stored in the printer, not in the component. Without a printer the value has
    // nowhere to go: it is dropped with a warning and reading goes on, so link the printer before
    // reading if the layout matters.
    if (s.Tem(QStringLiteral("LAYOUTBOL"))) {
      if (fBoletoFC)
        fBoletoFC->LayOut = TVOZaBolLayOut(s.Inteiro(QStringLiteral("LAYOUTBOL"), fBoletoFC->LayOut));
      else
        qWarning("Boleto: LAYOUTBOL do arquivo ignorado, nenhuma impressora de boletos associada");
    }
    c.ResponEmissao = TVOZaResponEmissao(s.Inteiro(QStringLiteral("RespEmis"), c.ResponEmissao));
    lido = true;
  }

  if (ini.SecaoExiste(kBancoIni)) {
    const TLeitorSecaoIni s{ini, kBancoIni};
    const int numero = s.Inteiro(QStringLiteral("Numero"), 0);
    const int indice = s.Inteiro(QStringLiteral("IndiceVOZa"), 0);
    // Presence is kept apart from the value: without the key LayoutRemessa must stay as it is,
    // while a key with an unreadable value counts as 1. Only 0 selects c240; any other number
    // selects c400.
    const bool temCnab = s.Tem(QStringLiteral("CNAB"));
    const int cnab = s.Inteiro(QStringLiteral("CNAB"), 1);
    const int versaoArquivo = s.Inteiro(QStringLiteral("VersaoArquivo"), 0);
    const int versaoLote = s.Inteiro(QStringLiteral("VersaoLote"), 0);
    if (temCnab) LayoutRemessa = cnab == 0 ? c240 : c400;
    // IndiceVOZa takes precedence over Numero, because it names the bank type directly while
    // Numero has to be looked up. When neither is positive, the bank already chosen in the
    // component stays.
    if (indice > 0)
      fBanco->SetTipoCobranca(TipoCobrancaDoOrdinal(indice));
    else if (numero > 0)
      fBanco->SetTipoCobranca(GetTipoCobranca(numero));
    // Checked after the choice above, so a bank set earlier in the component is enough even if the
    // file names none. By this point LayoutRemessa may already have changed.
    ExigirBanco(*fBanco);
    // Applied to the bank just chosen. Zero, missing or unreadable versions leave the ones that
    // bank already has.
    if (versaoArquivo > 0) fBanco->SetLayoutVersaoArquivo(versaoArquivo);
    if (versaoLote > 0) fBanco->SetLayoutVersaoLote(versaoLote);
    lido = true;
  }

  if (ini.SecaoExiste(kContaIni)) {
    const TLeitorSecaoIni s{ini, kContaIni};
    TVOZaCedente& c = *fCedente;
    // Account and branch are read as text, so leading zeros such as those of 0012345 are not lost
    // in a conversion to a number.
    c.SetConta(s.Texto(QStringLiteral("Conta"), c.Conta()));
    c.ContaDigito = s.Texto(QStringLiteral("DigitoConta"), c.ContaDigito);
    c.SetAgencia(s.Texto(QStringLiteral("Agencia"), c.Agencia()));
    c.AgenciaDigito = s.Texto(QStringLiteral("DigitoAgencia"), c.AgenciaDigito);
    c.DigitoVerificadorAgenciaConta =
        s.Texto(QStringLiteral("DigitoVerificadorAgenciaConta"), c.DigitoVerificadorAgenciaConta);
    lido = true;
  }

  // Titles are looked for only when Titulo or Titulo1 exists; a file whose first title is Titulo2
  // counts as having none. Leaving here also lets a file with beneficiary data alone be read
  // without a bank.
  if (!ini.SecaoExiste(QStringLiteral("Titulo")) && !ini.SecaoExiste(QStringLiteral("Titulo1"))) return lido;
  // Needed again because a file may bring titles and no BANCO section; then the bank set in the
  // component must do.
  ExigirBanco(*fBanco);
  // Stands in for a missing NumeroDocumento and so ends the reading. A document whose number is
  // literally FIM ends it as well.
  const QString fim = QStringLiteral("FIM");
  // The numbering must have no gaps: with Titulo1, Titulo2 and Titulo4, the loop stops at the
  // missing Titulo3 and the fourth is not read.
  for (int n = 1;; ++n) {
    QString secao = QStringLiteral("Titulo") + QString::number(n);
    QString numeroDocumento = ini.LerTexto(secao, QStringLiteral("NumeroDocumento"), fim);
    // Only the first title may stand in an unnumbered section. With Titulo and Titulo2, the first
    // pass finds no Titulo1 and reads Titulo; the second pass goes on with Titulo2.
    if (numeroDocumento == fim && n == 1) {
      secao = QStringLiteral("Titulo");
      numeroDocumento = ini.LerTexto(secao, QStringLiteral("NumeroDocumento"), fim);
    }
    if (numeroDocumento == fim) break;
    lido = true;
    const TLeitorSecaoIni s{ini, secao};
    TVOZaTitulo& t = *CriarTituloNaLista();
    // The title joins the list before it is filled, so its position, the last one, is kept to
    // remove exactly that title if a read or a setter throws.
    const int indiceTitulo = fListadeBoletos->Count() - 1;
    try {
      // Taken once per title, so due, document and processing dates that are all missing get the
      // same moment rather than three slightly different ones.
      const QDateTime agora = Agora();
      t.Mensagem = s.Linhas(QStringLiteral("Mensagem"));
      t.Detalhamento = s.Linhas(QStringLiteral("Detalhamento"));
      t.Aceite = TVOZaAceiteTitulo(s.Inteiro(QStringLiteral("Aceite"), 1));
      t.Sacado.Pessoa = TVOZaPessoa(s.Inteiro(QStringLiteral("Sacado.Pessoa"), 2));
      t.OcorrenciaOriginal.Tipo = TVOZaTipoOcorrencia(s.Inteiro(QStringLiteral("OcorrenciaOriginal.TipoOcorrencia"), 0));
      // The kind says whether the day counts further down are working or running days, and they
      // count from the due date. Both kind and due date are therefore in place before
      // SetDiasDeProtesto and SetDiasDeNegativacao are called.
      t.SetTipoDiasProtesto(TVOZaTipoDiasIntrucao(s.Inteiro(QStringLiteral("TipoDiasProtesto"), 0)));
      t.SetTipoDiasNegativacao(TVOZaTipoDiasIntrucao(s.Inteiro(QStringLiteral("TipoDiasNegativacao"), 0)));
      t.TipoImpressao = TVOZaTipoImpressao(s.Inteiro(QStringLiteral("TipoImpressao"), 1));
      t.TipoDesconto = TVOZaTipoDesconto(s.Inteiro(QStringLiteral("TipoDesconto"), 0));
      t.TipoDesconto2 = TVOZaTipoDesconto(s.Inteiro(QStringLiteral("TipoDesconto2"), 0));
      t.MultaValorFixo = s.Booleano(QStringLiteral("MultaValorFixo"), false);
      const QString local = s.Texto(QStringLiteral("LocalPagamento"));
      // A blank place of payment keeps the text the new title already has.
      if (!local.trimmed().isEmpty()) t.LocalPagamento = local;
      t.SetVencimento(s.Data(QStringLiteral("Vencimento"), agora));
      t.DataDocumento = s.Data(QStringLiteral("DataDocumento"), agora);
      t.DataProcessamento = s.Data(QStringLiteral("DataProcessamento"), agora);
      // From here on a missing date stays invalid, which means none; today's date would turn on a
      // discount, fine or limit the file did not ask for.
      t.DataAbatimento = s.Data(QStringLiteral("DataAbatimento"), QDateTime());
      t.DataDesconto = s.Data(QStringLiteral("DataDesconto"), QDateTime());
      t.DataMoraJuros = s.Data(QStringLiteral("DataMoraJuros"), QDateTime());
      t.DataMulta = s.Data(QStringLiteral("DataMulta"), QDateTime());
      t.SetDiasDeProtesto(s.Inteiro(QStringLiteral("DiasDeProtesto"), 0));
      // A count of days wins over a date: with DiasDeProtesto=5 a DataProtesto in the same section
      // is ignored. The count is asked of the title, not the file, so the value the setter kept
      // decides. The negativation fields follow the same rule.
      if (t.DiasDeProtesto() == 0) t.SetDataProtesto(s.Data(QStringLiteral("DataProtesto"), QDateTime()));
      t.SetDiasDeNegativacao(s.Inteiro(QStringLiteral("DiasDeNegativacao"), 0));
      if (t.DiasDeNegativacao() == 0) t.SetDataNegativacao(s.Data(QStringLiteral("DataNegativacao"), QDateTime()));
      t.DataBaixa = s.Data(QStringLiteral("DataBaixa"), QDateTime());
      t.DataLimitePagto = s.Data(QStringLiteral("DataLimitePagto"), QDateTime());
      t.NumeroDocumento = s.Texto(QStringLiteral("NumeroDocumento"), t.NumeroDocumento);
      t.EspecieDoc = s.Texto(QStringLiteral("Especie"), t.EspecieDoc);
      // No default from the title here: without the key the setter receives empty text.
      t.SetCarteira(s.Texto(QStringLiteral("Carteira")).trimmed());
      t.SetNossoNumero(s.Texto(QStringLiteral("NossoNumero")));
      t.SetValorDocumento(s.Dinheiro(QStringLiteral("ValorDocumento"), t.ValorDocumento()));
      TVOZaSacado& p = t.Sacado;
      p.NomeSacado = s.Texto(QStringLiteral("Sacado.NomeSacado"));
      // Punctuation is removed, so "12.345.678/0001-90" becomes "12345678000190"; the postal code
      // below is treated the same way.
      p.CNPJCPF = SomenteNumeros(s.Texto(QStringLiteral("Sacado.CNPJCPF")));
      p.Logradouro = s.Texto(QStringLiteral("Sacado.Logradouro"));
      p.Numero = s.Texto(QStringLiteral("Sacado.Numero"));
      p.Bairro = s.Texto(QStringLiteral("Sacado.Bairro"));
      p.Complemento = s.Texto(QStringLiteral("Sacado.Complemento"));
      p.Cidade = s.Texto(QStringLiteral("Sacado.Cidade"));
      p.UF = s.Texto(QStringLiteral("Sacado.UF"));
      p.CEP = SomenteNumeros(s.Texto(QStringLiteral("Sacado.CEP")));
      p.Email = s.Texto(QStringLiteral("Sacado.Email"), p.Email);
      t.EspecieMod = s.Texto(QStringLiteral("EspecieMod"), t.EspecieMod);
      // Pads a given code on the left to two characters, so "5" becomes " 5". An absent key keeps
      // the title's current instruction, which is not padded again.
      const auto instrucao = [&](const QString& chave, const QString& atual) {
        return s.Tem(chave) ? CompletarEsquerda(s.Texto(chave), 2, QLatin1Char(' ')) : atual;
      };
      t.Instrucao1 = instrucao(QStringLiteral("Instrucao1"), t.Instrucao1);
      t.Instrucao2 = instrucao(QStringLiteral("Instrucao2"), t.Instrucao2);
      // The total goes first, so that SetParcela runs with the file's total in place rather than
      // the title's earlier one.
      t.SetTotalParcelas(s.Inteiro(QStringLiteral("TotalParcelas"), t.TotalParcelas()));
      t.SetParcela(s.Inteiro(QStringLiteral("Parcela"), t.Parcela()));
      // A missing, blank or unreadable amount keeps what the title has, so a mistyped value raises
      // no error here.
      t.ValorAbatimento = s.Dinheiro(QStringLiteral("ValorAbatimento"), t.ValorAbatimento);
      t.ValorDesconto = s.Dinheiro(QStringLiteral("ValorDesconto"), t.ValorDesconto);
      t.ValorMoraJuros = s.Dinheiro(QStringLiteral("ValorMoraJuros"), t.ValorMoraJuros);
      t.ValorIOF = s.Dinheiro(QStringLiteral("ValorIOF"), t.ValorIOF);
      t.ValorOutrasDespesas = s.Dinheiro(QStringLiteral("ValorOutrasDespesas"), t.ValorOutrasDespesas);
      t.SeuNumero = s.Texto(QStringLiteral("SeuNumero"), t.SeuNumero);
      t.PercentualMulta = s.Decimal(QStringLiteral("PercentualMulta"), t.PercentualMulta);
      // Without the key the code is 1, under which ValorMoraJuros is charged as an amount per day
      // of delay; code 2 makes it a monthly percentage.
      t.SetCodigoMora(s.Texto(QStringLiteral("CodigoMora"), QStringLiteral("1")));
      t.SetCodigoGeracao(s.Texto(QStringLiteral("CodigoGeracao"), QStringLiteral("2")));
      // A reference into the payer, so these assignments fill the title itself. Tax number and
      // postal code are kept as written here, while the payer's own are reduced to digits. Missing
      // keys give empty fields.
      TVOZaSacadoAvalista& a = p.SacadoAvalista;
      const QString av = QStringLiteral("Sacado.SacadoAvalista.");
      a.NomeAvalista = s.Texto(av + QStringLiteral("NomeAvalista"));
      a.CNPJCPF = s.Texto(av + QStringLiteral("CNPJCPF"));
      a.Logradouro = s.Texto(av + QStringLiteral("Logradouro"));
      a.Numero = s.Texto(av + QStringLiteral("Numero"));
      a.Complemento = s.Texto(av + QStringLiteral("Complemento"));
      a.Bairro = s.Texto(av + QStringLiteral("Bairro"));
      a.Cidade = s.Texto(av + QStringLiteral("Cidade"));
      a.UF = s.Texto(av + QStringLiteral("UF"));
      a.CEP = s.Texto(av + QStringLiteral("CEP"));
      a.Email = s.Texto(av + QStringLiteral("Email"));
      a.Fone = s.Texto(av + QStringLiteral("Fone"));
      a.InscricaoNr = s.Texto(av + QStringLiteral("InscricaoNr"));
    } catch (...) {
      // No half-read title may be printed or remitted.
      fListadeBoletos->Delete(indiceTitulo);
      // The caller gets the original exception. Titles completed before this one stay in the list,
      // as do the beneficiary, bank and account values already set.
      throw;
    }
  }
  // Can still be false: a Titulo section without NumeroDocumento adds no title.
  return lido;
}

// Loads an existing summary, sets the values in place in memory and writes the whole file back.
// Keys and sections not written here survive, including higher-numbered titles from an earlier,
// longer list. A caller that wants only the current titles has to start from a new file.
void TVOZaBoleto::GravarArqIni(const QString& DirIniRetorno, const QString& NomeArquivo) {
  QString pasta = DirIniRetorno;
  // Either kind of slash counts as an ending. A folder such as "C:\ret" first becomes "C:\ret/"
  // and then "C:/ret/". An empty folder gets no slash, as that would turn a relative name into one
  // at the root.
  if (!pasta.isEmpty() && !pasta.endsWith(QLatin1Char('/')) && !pasta.endsWith(QLatin1Char('\\')))
    pasta += QLatin1Char('/');
  pasta.replace(QLatin1Char('\\'), QLatin1Char('/'));
  // Only the folder had its backslashes turned; a given name is appended as it is.
  const QString arquivo = pasta + (NomeArquivo.isEmpty() ? QStringLiteral("Retorno.ini") : NomeArquivo);
  QStringList existentes;
  // With no such file, or a folder of that name, the summary starts empty.
  if (QFileInfo(arquivo).isFile()) {
    const QString texto = AnsiParaTexto(LerArquivoExterno(arquivo));
    // CR LF must come first in the pattern: tried singly, CR and LF would split one line end in
    // two and add a blank line after each line. Empty lines at the end are then removed, because
    // Bytes adds its own line end and the file would otherwise grow with each writing.
    existentes = texto.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    while (!existentes.isEmpty() && existentes.last().isEmpty()) existentes.removeLast();
  }
  TIniGravacao ini(existentes);
  const TVOZaCedente& c = *fCedente;
  ini.Escrever(kCedenteIni, QStringLiteral("Nome"), c.Nome);
  ini.Escrever(kCedenteIni, QStringLiteral("CNPJCPF"), c.CNPJCPF());
  ini.Escrever(kCedenteIni, QStringLiteral("CodigoCedente"), c.CodigoCedente);
  ini.Escrever(kCedenteIni, QStringLiteral("MODALIDADE"), c.Modalidade);
  ini.Escrever(kCedenteIni, QStringLiteral("CODTRANSMISSAO"), c.CodigoTransmissao);
  ini.Escrever(kCedenteIni, QStringLiteral("CONVENIO"), c.Convenio);
  ini.Escrever(kBancoIni, QStringLiteral("Numero"), QString::number(fBanco->Numero()));
  // Both bank keys are written; when LerArqIni reads them back, a positive IndiceVOZa decides.
  ini.Escrever(kBancoIni, QStringLiteral("IndiceVOZa"), QString::number(int(fBanco->TipoCobranca())));
  ini.Escrever(kBancoIni, QStringLiteral("NumeroCorrespondente"), QString::number(fBanco->NumeroCorrespondente()));
  ini.Escrever(kBancoIni, QStringLiteral("VersaoArquivo"), QString::number(fBanco->LayoutVersaoArquivo()));
  ini.Escrever(kBancoIni, QStringLiteral("VersaoLote"), QString::number(fBanco->LayoutVersaoLote()));
  ini.Escrever(kContaIni, QStringLiteral("Conta"), c.Conta());
  ini.Escrever(kContaIni, QStringLiteral("DigitoConta"), c.ContaDigito);
  ini.Escrever(kContaIni, QStringLiteral("Agencia"), c.Agencia());
  ini.Escrever(kContaIni, QStringLiteral("DigitoAgencia"), c.AgenciaDigito);
  ini.Escrever(kContaIni, QStringLiteral("DigitoVerificadorAgenciaConta"), c.DigitoVerificadorAgenciaConta);
  for (int i = 0; i < fListadeBoletos->Count(); ++i) {
    const TVOZaTitulo& t = *(*fListadeBoletos)[i];
    // List positions start at 0 and sections at 1, so the first title is Titulo1, where LerArqIni
    // also begins.
    const QString s = QStringLiteral("Titulo") + QString::number(i + 1);
    // The two helpers below format their value and end here, so every field of the title goes
    // through Escrever into the same section. The keys are plain ASCII, which makes fromLatin1
    // exact.
    const auto texto = [&](const char* chave, const QString& v) { ini.Escrever(s, QString::fromLatin1(chave), v); };
    const auto data = [&](const char* chave, const QDateTime& v) { texto(chave, DataIni(v)); };
    // Amounts are written with a decimal comma.
    const auto valor = [&](const char* chave, Currency v) { texto(chave, DecimalIni(v.ToDouble())); };
    texto("Sacado.Nome", t.Sacado.NomeSacado);
    texto("Sacado.CNPJCPF", t.Sacado.CNPJCPF);
    data("Vencimento", t.Vencimento());
    data("DataDocumento", t.DataDocumento);
    texto("NumeroDocumento", t.NumeroDocumento);
    data("DataProcessamento", t.DataProcessamento);
    texto("NossoNumero", t.NossoNumero());
    texto("Carteira", t.Carteira());
    valor("ValorDocumento", t.ValorDocumento());
    // Dates a title does not have still produce a line, with the substitute date from DataIni.
    data("DataOcorrencia", t.DataOcorrencia);
    data("DataCredito", t.DataCredito);
    data("DataBaixa", t.DataBaixa);
    data("DataMoraJuros", t.DataMoraJuros);
    valor("ValorDespesaCobranca", t.ValorDespesaCobranca);
    valor("ValorAbatimento", t.ValorAbatimento);
    valor("ValorDesconto", t.ValorDesconto);
    valor("ValorMoraJuros", t.ValorMoraJuros);
    valor("ValorIOF", t.ValorIOF);
    valor("ValorOutrasDespesas", t.ValorOutrasDespesas);
    valor("ValorOutrosCreditos", t.ValorOutrosCreditos);
    valor("ValorRecebido", t.ValorRecebido);
    texto("SeuNumero", t.SeuNumero);
    // Written as the member name rather than the ordinal, so a reader of the summary does not
    // depend on the order of the enumeration. A kind outside the table leaves the value empty.
    texto("CodTipoOcorrencia", NomeTipoOcorrencia(t.OcorrenciaOriginal.Tipo));
    texto("DescricaoTipoOcorrencia", t.OcorrenciaOriginal.Descricao());
    // Reasons are numbered from 1 in list order. With no reasons no key is written, and keys from
    // an earlier summary stay in the section.
    for (int m = 0; m < t.DescricaoMotivoRejeicaoComando.size(); ++m)
      ini.Escrever(s, QStringLiteral("MotivoRejeicao") + QString::number(m + 1), t.DescricaoMotivoRejeicaoComando[m]);
  }
  // The file is touched only here, after all values are in memory, so an exception while they are
  // gathered leaves the earlier summary as it was.
  GravarArquivoInteiro(arquivo, ini.Bytes());
}
