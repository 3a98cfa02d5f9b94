// The documents of Daruma printers besides the coupon: formatting and
// bar-code tags, management reports and linked coupons (sent to the MFD
// printers in blocks cut at line ends), the non-fiscal receipt, cheques and
// the needle force, and the fiscal-memory and MFD readings.
#include "ecf/voza/drivers/daruma/VURaDORDaruma.h"

#include "ecf/voza/VURaDOR.h"
#include "ecf/voza/drivers/daruma/DarumaCampos.h"
#include "voza/base/VOZaUtilNumeros.h"
#include "voza/base/VOZaUtilTexto.h"

#include <cmath>

namespace {

using darumacampos::kFF;
using darumacampos::N;

constexpr int kBlocoRelDaruma = 619;

QByteArray DataRelDaruma(const QDateTime& Data) { return Data.toString(QStringLiteral("ddMMyy")).toLatin1(); }

int DiasRelDaruma(const QDateTime& De, const QDateTime& Ate) { return int(De.date().daysTo(Ate.date())); }

// A returned text split at CR LF, LF or CR, without the FF CR that closes the answer; a line break at
// the end opens no further line.
QStringList LinhasRelDaruma(QByteArray Texto) {
  if (Texto.endsWith("\xFF\r")) Texto.chop(2);
  QString t = QString::fromLatin1(Texto);
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QStringList l = t.split(QLatin1Char('\n'));
  if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
  return l;
}

}  // namespace

// ---- Tags ----

QByteArray TraduzirTagDaruma(const QString& ATag) {
  static const struct {
    const char* tag;
    const char* bytes;
    int n;
  } kTagsDaruma[] = {{"<e>", "\x1B\x57\x01", 3}, {"</e>", "\x1B\x57\x00", 3}, {"<n>", "\x1B\x47\x01", 3},
                     {"</n>", "\x1B\x47\x00", 3}, {"<s>", "\x1B\x2D\x01", 3}, {"</s>", "\x1B\x2D\x00", 3},
                     {"<c>", "\x1B\x0F", 2},      {"</c>", "\x12", 1}};
  for (const auto& k : kTagsDaruma)
    if (ATag == QLatin1String(k.tag)) return QByteArray(k.bytes, k.n);
  return {};
}

QByteArray ComandoCodBarrasDaruma(int Tipo, const QByteArray& Conteudo, const TVURaDORConfigBarras& Cfg,
                                  bool EscECF) {
  const int w = qBound(2, Cfg.LarguraLinha, 5);
  const int h = Cfg.Altura == 0 ? (EscECF ? 50 : 5) : qBound(5, Cfg.Altura, 99);
  const int s = Cfg.MostrarCodigo ? 1 : 0;
  QByteArray r("\x1B\x62");
  if (EscECF) {
    r += char(Tipo);
    r += char(w);
    r += char(h);
    r += char(s);
    return r + Conteudo + QByteArray("\x00\x16\x12", 3);
  }
  r += NumeroComZeros(Tipo, 2).toLatin1() + NumeroComZeros(w, 1).toLatin1() + NumeroComZeros(h, 2).toLatin1() +
       NumeroComZeros(s, 2).toLatin1();
  return r + Conteudo + QByteArray(1, '\0');
}

QByteArray TraduzirTagBlocoDaruma(const QString& ATag, const QByteArray& Conteudo, TVURaDORClass* Driver) {
  static const char* const kBarrasDaruma[] = {"<ean13>", "<ean8>",  "<std>",   "<inter>", "<code128>", "<code39>",
                                               "<code93>", "<upca>", "<codabar>", "<msi>", "<code11>"};
  for (int i = 0; i < int(std::size(kBarrasDaruma)); ++i) {
    if (ATag != QLatin1String(kBarrasDaruma[i])) continue;
    const TVURaDORComponente* dono = Driver ? Driver->Owner() : nullptr;
    const bool escECF = dono && dono->Modelo() == ecfEscECF;
    return ComandoCodBarrasDaruma(i + 1, Conteudo, dono ? dono->ConfigBarras : TVURaDORConfigBarras(), escECF);
  }
  return Conteudo;
}

QByteArray TVURaDORDaruma::TraduzirTag(const QString& ATag) { return TraduzirTagDaruma(ATag); }

QByteArray TVURaDORDaruma::TraduzirTagBloco(const QString& ATag, const QByteArray& Conteudo) {
  return TraduzirTagBlocoDaruma(ATag, Conteudo, this);
}

// ---- Management reports and linked coupons ----

void TVURaDORDaruma::AbreRelatorioGerencial(int Indice) {
  fsNumCupom.clear();
  AguardaImpressao = true;
  const QString indice = NumeroComZeros(Indice, 2);
  if (MFD()) {
    if (Indice <= 0) {
      EnviaComando(QByteArrayLiteral("\x1C\x46\xE6" "01"), 5);
    } else {
      if (!AchaRGIndice(indice))
        throw EVURaDORErro(TextoNativo(QStringLiteral("Relatório Gerencial: ") + indice +
                                       QStringLiteral(" não foi cadastrado.")));
      EnviaComando(QByteArrayLiteral("\x1C\x46\xE6") + indice.toLatin1(), 5);
    }
    fsTipoRel = QLatin1Char('G');
    return;
  }
  EnviaComando(EhFS2000() ? QByteArrayLiteral("\x1B\xD6") : QByteArrayLiteral("\x1B\xD3"), 30);
}

void TVURaDORDaruma::LinhaRelatorioGerencial(const QByteArray& ALinha, int IndiceBMP) {
  QByteArray linha = FormatarLinhas(ALinha, Colunas());
  if (!MFD()) {
    const QByteArray prefixo = EhFS2000() ? QByteArrayLiteral("\x1B\xD7") : QByteArrayLiteral("\x1B\xD5");
    QByteArrayList partes = linha.split('\n');
    if (!partes.isEmpty() && partes.last().isEmpty()) partes.removeLast();
    for (const QByteArray& l : partes) EnviaComando(prefixo + l + '\n');
    return;
  }
  ValidaIndiceBMP(IndiceBMP, linha);
  if (fsTipoRel != QLatin1Char('G') && fsTipoRel != QLatin1Char('V')) {
    const QString doc = Registrador(56).trimmed();
    fsTipoRel = doc == QLatin1String("4")   ? QLatin1Char('G')
                : doc == QLatin1String("3") ? QLatin1Char('V')
                                            : QLatin1Char(' ');
  }
  const QByteArray comando =
      fsTipoRel == QLatin1Char('V') ? QByteArrayLiteral("\x1C\x46\xD5") : QByteArrayLiteral("\x1C\x46\xE7");
  QByteArray bmp;
  if (IndiceBMP > 0) bmp = QByteArrayLiteral("\x1B\x42") + QByteArray::number(IndiceBMP);
  // The text is walked by position: what is left starts at inicio.
  for (qsizetype inicio = 0; inicio < linha.size();) {
    const QByteArrayView resto = QByteArrayView(linha).sliced(inicio);
    qsizetype n = resto.size();
    if (n > kBlocoRelDaruma) {
      n = resto.first(kBlocoRelDaruma).lastIndexOf('\n') + 1;
      if (n == 0) n = Colunas();
    }
    const QByteArrayView bloco = resto.first(std::min(n, resto.size()));
    const int t = int(bloco.count('\n')) / 4;
    AguardaImpressao = t > 3;
    QByteArray cmd;
    cmd.reserve(comando.size() + bmp.size() + bloco.size() + 1);
    cmd.append(comando).append(bmp).append(bloco).append(kFF);
    EnviaComando(cmd, t);
    if (n == Colunas() && !bloco.endsWith('\n') && resto.size() > n && resto[n] == '\n') ++n;
    inicio += n;
  }
}

void TVURaDORDaruma::LinhaCupomVinculado(const QByteArray& Linha) { LinhaRelatorioGerencial(Linha, 0); }

void TVURaDORDaruma::AbreCupomVinculado(const QString& ACOO, const QString& ACodFormaPagto,
                                        const QString& CodComprovanteNaoFiscal, double Valor) {
  fsNumCupom.clear();
  const QByteArray coo = CompletarZeros(ACOO.trimmed(), 6).toLatin1();
  const QByteArray valor = N(Valor * 100, 12);
  AguardaImpressao = true;
  QString codFPG = ACodFormaPagto;
  if (MFD()) {
    const QString t = codFPG.trimmed();
    if (!t.isEmpty() && SoLetras(t)) codFPG = QString::fromLatin1(N(t[0].unicode() - 64, 2));
    TVURaDORConsumidor& c = Consumidor();
    EnviaComando(QByteArrayLiteral("\x1C\x46\xD4") + TextoParaAnsi(codFPG) + "01" + coo + valor +
                 darumacampos::L(c.Documento(), 20) + kFF + darumacampos::L(c.Nome(), 30) + kFF +
                 darumacampos::L(c.Endereco(), 79) + kFF);
    c.SetEnviado(true);
    fsTipoRel = QLatin1Char('V');
    return;
  }
  if (EhFS2000()) {
    EnviaComando(QByteArrayLiteral("\x1B\xD5") + TextoParaAnsi(codFPG) + coo + valor, 8);
    return;
  }
  const TVURaDORFormaPagamento* fpg = AchaFPGIndice(codFPG);
  if (!fpg)
    throw EVURaDORErro(TextoNativo(QStringLiteral("Forma de Pagamento: ") + codFPG +
                                   QStringLiteral(" não foi cadastrada.")));
  const QString indiceFPG = fpg->Indice, descricaoFPG = fpg->Descricao;
  const TVURaDORComprovanteNaoFiscal* cnf = nullptr;
  if (!CodComprovanteNaoFiscal.isEmpty()) {
    cnf = AchaCNFVincIndice(CodComprovanteNaoFiscal);
    if (!cnf)
      throw EVURaDORErro(TextoNativo(QStringLiteral("Comprovante NÃO Fiscal Vinculado: ") + CodComprovanteNaoFiscal +
                                     QStringLiteral(" não cadastrado.")));
  } else {
    cnf = AchaCNFVincDescricao(descricaoFPG);
    if (!cnf)
      throw EVURaDORErro(TextoNativo(
          QStringLiteral("Não existe nenhum Comprovante NÃO Fiscal Vinculado com a Descrição: ") + descricaoFPG));
  }
  AguardaImpressao = true;
  EnviaComando(QByteArrayLiteral("\x1B\xDB") + TextoParaAnsi(cnf->Indice) + TextoParaAnsi(indiceFPG) + coo + valor, 8);
}

void TVURaDORDaruma::SegundaViaVinculado() {
  fsNumCupom.clear();
  EnviaComando(QByteArrayLiteral("\x1C\x46\xD8"));
}

void TVURaDORDaruma::ReimpressaoVinculado() {
  fsNumCupom.clear();
  EnviaComando(QByteArrayLiteral("\x1C\x46\xD9"));
}

// ---- Non-fiscal receipt ----

void TVURaDORDaruma::AbreNaoFiscal(const QString& CPF_CNPJ, const QString& Nome, const QString& Endereco) {
  fsNumCupom.clear();
  fsSubTotal = 0;
  if (MFD())
    EnviaComando(QByteArrayLiteral("\x1C\x46\xDB") + TextoParaAnsi(CPF_CNPJ.trimmed()) + kFF +
                 TextoParaAnsi(Nome.trimmed()) + kFF + TextoParaAnsi(Endereco.trimmed()) + kFF);
  fsRet244.clear();
}

void TVURaDORDaruma::RegistraItemNaoFiscal(const QString& CodCNF, double Valor, const QByteArray& Obs) {
  const QByteArray cod = TextoParaAnsi(CodCNF);
  if (MFD())
    EnviaComando(QByteArrayLiteral("\x1C\x46\xDC") + cod + N(Valor * 100, 11) + QByteArray(12, '0'));
  else
    EnviaComando(QByteArrayLiteral("\x1B\xD9") + cod + QByteArray(13, '0') + N(Valor * 100, 12) + Obs.left(40) + kFF);
  fsRet244.clear();
}

void TVURaDORDaruma::SubtotalizaNaoFiscal(double DescontoAcrescimo, const QByteArray&) {
  if (MFD())
    EnviaComando(QByteArrayLiteral("\x1C\x46\xDF") + (DescontoAcrescimo > 0 ? "3" : "1") +
                 N(std::fabs(DescontoAcrescimo) * 100, 12));
  fsRet244.clear();
}

void TVURaDORDaruma::EfetuaPagamentoNaoFiscal(const QString& CodFormaPagto, double Valor,
                                              const QByteArray& Observacao, bool ImprimeVinculado) {
  if (MFD())
    EnviaComando(QByteArrayLiteral("\x1C\x46\xE1") + TextoParaAnsi(CodFormaPagto) + N(Valor * 100, 12) +
                 Observacao.left(84) + kFF);
  else
    EfetuaPagamento(CodFormaPagto, Valor, Observacao, ImprimeVinculado, 0);
  fsRet244.clear();
}

void TVURaDORDaruma::FechaNaoFiscal(const QByteArray& Observacao, int IndiceBMP) {
  if (MFD()) {
    ValidaIndiceBMP(IndiceBMP, Observacao);
    QByteArray msg = QByteArray(Observacao).replace("\n", "\r\n").left(kBlocoRelDaruma);
    if (IndiceBMP > 0) msg.prepend(QByteArrayLiteral("\x1B\x42") + QByteArray::number(IndiceBMP));
    EnviaComando(QByteArrayLiteral("\x1C\x46\xE2") + msg + kFF);
  }
  fsEmPagamento = false;
  fsRet244.clear();
}

void TVURaDORDaruma::CancelaNaoFiscal() {
  fsNumCupom.clear();
  if (MFD())
    EnviaComando(QByteArrayLiteral("\x1C\x46\xE5"));
  else
    CancelaCupom();
  fsRet244.clear();
}

void TVURaDORDaruma::CancelaItemNaoFiscal(int AItem) {
  EnviaComando(QByteArrayLiteral("\x1C\x46\xDD") + N(AItem, 3));
  fsRet244.clear();
}

// ---- Cheque and needle force ----

void TVURaDORDaruma::ImprimeCheque(const QString& ABanco, double Valor, const QString& AFavorecido,
                                   const QString& ACidade, const QDateTime& Data, const QString& AObservacao) {
  bool continuar = true;
  NotificaEstadoCheque(chqIdle, continuar);
  bool ok = false;
  const int numero = ABanco.trimmed().toInt(&ok);
  if (!ok) throw EVOZaConversaoException(QStringLiteral("'%1' não é um valor inteiro válido").arg(ABanco));
  const QByteArray banco = N(numero, 3);
  const QByteArray favorecido = darumacampos::L(AFavorecido.trimmed(), 65);
  const QByteArray cidade = darumacampos::L(ACidade.trimmed(), 25);
  const QByteArray observacao = darumacampos::L(AObservacao.trimmed(), 80);
  const QByteArray data = Data.toString(QStringLiteral("ddMMyyyy")).toLatin1();
  const QByteArray valor = N(std::fabs(Valor) * 100, 12);
  EnviaComando(QByteArrayLiteral("\x1B\xBE" "20"));
  EnviaComando(QByteArrayLiteral("\x1B\x62") + banco);
  EnviaComando(QByteArrayLiteral("\x1B\x63") + cidade + kFF);
  EnviaComando(QByteArrayLiteral("\x1B\x64") + data);
  EnviaComando(QByteArrayLiteral("\x1B\x66") + favorecido + kFF);
  AguardaImpressao = true;
  NotificaEstadoCheque(chqPosicione, continuar);
  if (!continuar) {
    CancelaImpressaoCheque();
    return;
  }
  NotificaEstadoCheque(chqImprimindo, continuar);
  EnviaComando(QByteArrayLiteral("\x1B\x76") + valor);
  NotificaEstadoCheque(chqRetire, continuar);
  if (observacao.isEmpty()) return;
  AguardaImpressao = true;
  NotificaEstadoCheque(chqAutenticacao, continuar);
  if (continuar)
    EnviaComando(QByteArrayLiteral("\x1B\x74") + observacao + kFF);
  else
    CancelaImpressaoCheque();
}

void TVURaDORDaruma::CancelaImpressaoCheque() { EnviaComando(QByteArrayLiteral("\x1B\x6D\x45")); }

void TVURaDORDaruma::ImpactoAgulhas(int NivelForca) {
  if (MFD()) return;
  EnviaComando(QByteArrayLiteral("\x1B\xE4") + QByteArray(13, 'X') + (NivelForca < 3 ? "0" : "2") +
               QByteArray(26, 'X'));
}

// ---- Fiscal-memory and MFD readings ----

QByteArray TVURaDORDaruma::MascaraDocumentosDaruma(const TVURaDORTiposDocumento& Documentos) {
  static const TVURaDORTipoDocumento kOrdemDaruma[] = {
      docRZ,        docLX,         docCF,        docCFBP,   docCupomAdicional, docCFCancelamento,
      docCCD,       docAdicionalCCD, docSegViaCCD, docReimpressaoCCD, docEstornoCCD, docCNF,
      docCNFCancelamento, docSangria, docSuprimento, docEstornoPagto, docRG, docLMF};
  bool algum = false;
  for (TVURaDORTipoDocumento d : Documentos)
    if (d != docTodos) algum = true;
  QByteArray r;
  for (TVURaDORTipoDocumento d : kOrdemDaruma) r += !algum || Documentos.count(d) ? '1' : '0';
  return r + QByteArray(13, '1');
}

void TVURaDORDaruma::LeituraMemoriaFiscal(int ReducaoInicial, int ReducaoFinal, bool Simplificada) {
  fsNumCupom.clear();
  AguardaImpressao = true;
  const int t = 2 * (ReducaoFinal - ReducaoInicial) + 20;
  const QByteArray faixa = N(ReducaoInicial, 6) + N(ReducaoFinal, 6);
  if (MFD())
    EnviaComando(QByteArrayLiteral("\x1C\x46\xE9") + (Simplificada ? "2" : "3") + faixa, t);
  else
    EnviaComando((EhFS2000() ? QByteArrayLiteral("\x1B\xFB") : QByteArrayLiteral("\x1B\xD1")) +
                     (Simplificada ? "X" : "x") + faixa, t);
}

void TVURaDORDaruma::LeituraMemoriaFiscal(const QDateTime& DataInicial, const QDateTime& DataFinal,
                                          bool Simplificada) {
  fsNumCupom.clear();
  AguardaImpressao = true;
  const int t = 2 * DiasRelDaruma(DataInicial, DataFinal) + 20;
  const QByteArray faixa = DataRelDaruma(DataInicial) + DataRelDaruma(DataFinal);
  if (MFD())
    EnviaComando(QByteArrayLiteral("\x1C\x46\xE9") + (Simplificada ? "2" : "3") + faixa, t);
  else
    EnviaComando((EhFS2000() ? QByteArrayLiteral("\x1B\xFB") : QByteArrayLiteral("\x1B\xD1")) +
                     (Simplificada ? "X" : "x") + faixa, t);
}

namespace {

// The command of a returned fiscal-memory reading over a range of counters or dates.
QByteArray ComandoLMFSerialDaruma(bool MFD, bool Simplificada, const QByteArray& Faixa) {
  if (MFD) return QByteArrayLiteral("\x1C\x46\xE9") + (Simplificada ? "0" : "1") + Faixa;
  return QByteArrayLiteral("\x1B\xD1") + (Simplificada ? "S" : "s") + Faixa;
}

}  // namespace

QStringList TVURaDORDaruma::LeituraTexto(const QByteArray& Cmd, int TimeOutMinimo) {
  fsEsperaFFCR = true;
  return LinhasRelDaruma(RemoverTrechos(EnviaComando(Cmd, TimeOutMinimo), fsComandosImpressao));
}

void TVURaDORDaruma::LeituraMemoriaFiscalSerial(int ReducaoInicial, int ReducaoFinal, QStringList& Linhas,
                                                bool Simplificada) {
  fsNumCupom.clear();
  Linhas = LeituraTexto(
      ComandoLMFSerialDaruma(MFD(), Simplificada, N(ReducaoInicial, 6) + N(ReducaoFinal, 6)),
      2 * (ReducaoFinal - ReducaoInicial) + 20);
}

void TVURaDORDaruma::LeituraMemoriaFiscalSerial(const QDateTime& DataInicial, const QDateTime& DataFinal,
                                                QStringList& Linhas, bool Simplificada) {
  fsNumCupom.clear();
  Linhas = LeituraTexto(
      ComandoLMFSerialDaruma(MFD(), Simplificada, DataRelDaruma(DataInicial) + DataRelDaruma(DataFinal)),
      2 * DiasRelDaruma(DataInicial, DataFinal) + 20);
}

void TVURaDORDaruma::LeituraMFDSerial(int COOInicial, int COOFinal, QStringList& Linhas,
                                      const TVURaDORTiposDocumento& Documentos) {
  fsNumCupom.clear();
  Linhas = LeituraTexto(
                              QByteArrayLiteral("\x1C\x52\xC9" "024") + N(COOInicial, 6) + N(COOFinal, 6) + "12" +
                                  MascaraDocumentosDaruma(Documentos),
                              5 * (COOFinal - COOInicial) + 20);
}

void TVURaDORDaruma::LeituraMFDSerial(const QDateTime& DataInicial, const QDateTime& DataFinal, QStringList& Linhas,
                                      const TVURaDORTiposDocumento& Documentos) {
  fsNumCupom.clear();
  Linhas = LeituraTexto(
                              QByteArrayLiteral("\x1C\x52\xC9" "024") + DataRelDaruma(DataInicial) +
                                  DataRelDaruma(DataFinal) + "11" + MascaraDocumentosDaruma(Documentos),
                              30 * DiasRelDaruma(DataInicial, DataFinal) + 20);
}
