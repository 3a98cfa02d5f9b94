// The PAF-ECF fiscal menu of the fiscal printer component: readings and
// signed files of both memories, the raw dumps with their signature, the
// reports printed as management reports (payment methods, DAV issued,
// identification, configuration parameters), and the DAV printed as a
// management report.

#include "ecf/VOZaEAD.h"
#include "ecf/voza/VOZaAAC.h"
#include "ecf/voza/VURaDOR.h"
#include "ecf/voza/VURaDORIdentificacaoPAF.h"
#include "voza/base/VOZaUtilBytes.h"
#include "voza/base/VOZaUtilNumeros.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <algorithm>
#include <cmath>

namespace {

// "%W.2n": thousands and decimal separators of the regional settings, right-aligned in W.
QString NumeroPAF(double v, int Largura) {
  // A value wider than Largura is not cut, because rightJustified does not truncate by default;
  // the line simply grows. With Largura 12, a formatted value of eight characters gets four blanks
  // in front.
  return FormatarValorBR(v, QStringLiteral(",0.00")).rightJustified(Largura, QLatin1Char(' '));
}
// "%W.Pf": the regional decimal separator, no thousands.
QString FixoPAF(double v, int Largura, int Casas = 2) {
  // The mask is built from Casas: 3 gives "0.000", 2 gives "0.00", and zero or less gives a plain
  // "0" with no decimal point. A Largura of 0 means no padding, which the discount and surcharge
  // lines of a DAV item rely on.
  return FormatarValorBR(v, Casas > 0 ? QStringLiteral("0.") + QString(Casas, QLatin1Char('0')) : QStringLiteral("0"))
      .rightJustified(Largura, QLatin1Char(' '));
}
// Zero-filled to six digits, so 42 becomes 000042. A number with more digits stays whole, which
// would shift the columns after it.
QString Seis(int n) { return QString::number(n).rightJustified(6, QLatin1Char('0')); }
QString SemPasta(const QString& Nome) {
  QString n = Nome;
  // Both separator styles are brought to one, so a single search finds the last folder mark.
  // "C:\paf\lista.txt" gives "lista.txt". Without a separator lastIndexOf returns -1, and mid(0)
  // then returns the whole name.
  n.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return n.mid(n.lastIndexOf(QLatin1Char('/')) + 1);
}

// Adds F to the group it belongs to, or appends a new group. The search is linear and text is
// compared without regard to case, so "Dinheiro" and "DINHEIRO" share one group that keeps the
// spelling seen first. With ComTipo false the document type is ignored, and the group keeps the
// TipoDoc of its first entry.
void AgrupaFormaPagamento(QList<TVURaDORFormaPagamento>& Grupos, const TVURaDORFormaPagamento& F, bool ComTipo) {
  for (TVURaDORFormaPagamento& g : Grupos)
    if (g.Data == F.Data && g.Descricao.compare(F.Descricao, Qt::CaseInsensitive) == 0 &&
        (!ComTipo || g.TipoDoc.compare(F.TipoDoc, Qt::CaseInsensitive) == 0)) {
      // Only the amount accumulates, so the result does not depend on input order except for which
      // spelling and which group come first.
      g.Total += F.Total;
      return;
    }
  TVURaDORFormaPagamento n;
  n.Data = F.Data;
  n.Descricao = F.Descricao;
  n.Total = F.Total;
  n.TipoDoc = F.TipoDoc;
  Grupos << n;
}

// Orders by day, then by description without regard to case. The sort is stable, so entries of the
// same day and description that differ only in TipoDoc keep their incoming order.
void OrdenaFormasPagamento(QList<TVURaDORFormaPagamento>& Lista) {
  std::stable_sort(Lista.begin(), Lista.end(), [](const TVURaDORFormaPagamento& a, const TVURaDORFormaPagamento& b) {
    // A yyyyMMdd key sorts chronologically as plain text. An invalid date is given eight zeros,
    // which puts undated entries ahead of the dated ones.
    const QString da = a.Data.isValid() ? a.Data.toString(QStringLiteral("yyyyMMdd")) : QStringLiteral("00000000");
    const QString db = b.Data.isValid() ? b.Data.toString(QStringLiteral("yyyyMMdd")) : QStringLiteral("00000000");
    if (da != db) return da < db;
    return a.Descricao.compare(b.Descricao, Qt::CaseInsensitive) < 0;
  });
}

}  // namespace

// ---- Signing ----

void TVURaDORComponente::SetEAD(TVOZaEAD* AValue) {
  if (AValue == fsEAD) return;
  fsEAD = AValue;
  // Once an outside signer is set, the internal one is dropped. Setting null goes back to internal
  // signing, and EADEmUso then builds a new object on demand. A reference obtained from EADEmUso
  // must therefore not be kept across a call to this setter.
  if (fsEAD) fsEADInterno.reset();
}

// Chooses the signer: the one given through SetEAD wins, otherwise an internal one is created on
// first use and kept for later calls.
TVOZaEAD& TVURaDORComponente::EADEmUso() {
  if (fsEAD) return *fsEAD;
  if (!fsEADInterno) {
    fsEADInterno = std::make_unique<TVOZaEAD>();
    // The handler reads OnPAFGetKeyRSA at the moment the key is asked for, so the event may be
    // assigned or changed after the signer was created. When the event is not set, Chave is left
    // as it came in. A signer given through SetEAD does not receive this handler here.
    fsEADInterno->OnGetChavePrivada = [this](QByteArray& Chave) {
      if (OnPAFGetKeyRSA) OnPAFGetKeyRSA(Chave);
    };
  }
  return *fsEADInterno;
}

// An assigned OnPAFCalcEAD replaces the built-in signing entirely: EADEmUso is then not called and
// the handler has sole charge of the file. The return value is constant, so a failure reaches the
// caller only as an exception.
bool TVURaDORComponente::AssinaArquivoComEAD(const QString& Arquivo) {
  if (OnPAFCalcEAD) OnPAFCalcEAD(Arquivo);
  else EADEmUso().AssinarArquivoComEAD(Arquivo, true);
  return true;
}

// ---- Readings and files of the menu ----

void TVURaDORComponente::PafMF_LX_Impressao() { LeituraX(); }
// The C and S variants differ only in the last argument, false here and true in the S methods. The
// same holds for the overloads by date and for the Espelho methods below.
void TVURaDORComponente::PafMF_LMFC_Impressao(int CRZInicial, int CRZFinal) {
  LeituraMemoriaFiscal(CRZInicial, CRZFinal, false);
}
void TVURaDORComponente::PafMF_LMFS_Impressao(int CRZInicial, int CRZFinal) {
  LeituraMemoriaFiscal(CRZInicial, CRZFinal, true);
}
void TVURaDORComponente::PafMF_LMFC_Impressao(const QDateTime& DataInicial, const QDateTime& DataFinal) {
  LeituraMemoriaFiscal(DataInicial, DataFinal, false);
}
void TVURaDORComponente::PafMF_LMFS_Impressao(const QDateTime& DataInicial, const QDateTime& DataFinal) {
  LeituraMemoriaFiscal(DataInicial, DataFinal, true);
}
// The pattern shared by the methods that produce a text file: write it first, then sign that same
// path. The order matters because the signature is calculated over the finished content; text
// added later would not be covered by it.
void TVURaDORComponente::PafMF_LMFC_Espelho(int CRZInicial, int CRZFinal, const QString& PathArquivo) {
  LeituraMemoriaFiscalSerial(CRZInicial, CRZFinal, PathArquivo, false);
  AssinaArquivoComEAD(PathArquivo);
}
void TVURaDORComponente::PafMF_LMFC_Espelho(const QDateTime& DataInicial, const QDateTime& DataFinal,
                                            const QString& PathArquivo) {
  LeituraMemoriaFiscalSerial(DataInicial, DataFinal, PathArquivo, false);
  AssinaArquivoComEAD(PathArquivo);
}
void TVURaDORComponente::PafMF_LMFS_Espelho(int CRZInicial, int CRZFinal, const QString& PathArquivo) {
  LeituraMemoriaFiscalSerial(CRZInicial, CRZFinal, PathArquivo, true);
  AssinaArquivoComEAD(PathArquivo);
}
void TVURaDORComponente::PafMF_LMFS_Espelho(const QDateTime& DataInicial, const QDateTime& DataFinal,
                                            const QString& PathArquivo) {
  LeituraMemoriaFiscalSerial(DataInicial, DataFinal, PathArquivo, true);
  AssinaArquivoComEAD(PathArquivo);
}
void TVURaDORComponente::PafMF_LMFC_Cotepe1704(int CRZInicial, int CRZFinal, const QString& PathArquivo) {
  // The DLL call receives the path as local 8-bit bytes, while the signing takes the QString, so
  // both must name the same file. tpcCRZ tells the call that the two integers are CRZ numbers, and
  // finMF selects which memory is exported.
  ArquivoMFD_DLL(CRZInicial, CRZFinal, PathArquivo.toLocal8Bit(), {docTodos}, finMF, tpcCRZ);
  AssinaArquivoComEAD(PathArquivo);
}
void TVURaDORComponente::PafMF_LMFC_Cotepe1704(const QDateTime& DataInicial, const QDateTime& DataFinal,
                                               const QString& PathArquivo) {
  // The overload by date needs no counter type, because the range is already unambiguous.
  ArquivoMFD_DLL(DataInicial, DataFinal, PathArquivo.toLocal8Bit(), {docTodos}, finMF);
  AssinaArquivoComEAD(PathArquivo);
}
void TVURaDORComponente::PafMF_MFD_Espelho(int COOInicial, int COOFinal, const QString& PathArquivo) {
  EspelhoMFD_DLL(COOInicial, COOFinal, PathArquivo.toLocal8Bit(), {docTodos});
  AssinaArquivoComEAD(PathArquivo);
}
void TVURaDORComponente::PafMF_MFD_Espelho(const QDateTime& DataInicial, const QDateTime& DataFinal,
                                           const QString& PathArquivo) {
  EspelhoMFD_DLL(DataInicial, DataFinal, PathArquivo.toLocal8Bit(), {docTodos});
  AssinaArquivoComEAD(PathArquivo);
}
void TVURaDORComponente::PafMF_MFD_Cotepe1704(int COOInicial, int COOFinal, const QString& PathArquivo) {
  // Same call as the fiscal memory export, but with finMFD, and the integers are COO numbers here.
  // Mixing up tpcCOO and tpcCRZ would still compile and would select a different range.
  ArquivoMFD_DLL(COOInicial, COOFinal, PathArquivo.toLocal8Bit(), {docTodos}, finMFD, tpcCOO);
  AssinaArquivoComEAD(PathArquivo);
}
void TVURaDORComponente::PafMF_MFD_Cotepe1704(const QDateTime& DataInicial, const QDateTime& DataFinal,
                                              const QString& PathArquivo) {
  ArquivoMFD_DLL(DataInicial, DataFinal, PathArquivo.toLocal8Bit(), {docTodos}, finMFD);
  AssinaArquivoComEAD(PathArquivo);
}
void TVURaDORComponente::GerarNotaGaucha(const QDateTime& DataInicial, const QDateTime& DataFinal,
                                         const QString& PathArquivo) {
  // Differs from the other exports by date only in the purpose finTDM; the signing step is the
  // same.
  ArquivoMFD_DLL(DataInicial, DataFinal, PathArquivo.toLocal8Bit(), {docTodos}, finTDM);
  AssinaArquivoComEAD(PathArquivo);
}
void TVURaDORComponente::PafMF_GerarCAT52(const QDateTime& DataInicial, const QDateTime& DataFinal,
                                          const QString& DirArquivos) {
  QString dir = DirArquivos;
  // The path is passed on as a folder ending in a separator. Either slash is accepted as already
  // present, so "C:/saida" becomes "C:/saida/" while "C:\saida\" is left alone. The work is handed
  // straight to fsECF, and no signing is done at this level.
  if (!dir.endsWith(QLatin1Char('/')) && !dir.endsWith(QLatin1Char('\\'))) dir += QLatin1Char('/');
  fsECF->PafMF_GerarCAT52(DataInicial, DataFinal, dir, QString());
}

// Final step of both raw dumps. It confirms that the file exists and, if asked, writes its
// signature to a separate text file, so the binary content stays byte for byte as dumped.
void TVURaDORComponente::ArquivoBinarioAssinado(const QString& APathArquivo, const QString& Memoria, bool Assinar) {
  // The check runs even when no signature is wanted, so a dump that produced no file ends in an
  // exception instead of passing silently. A folder with that name does not count as a file.
  if (!QFileInfo(APathArquivo).isFile())
    throw ZORUvIVORedazezar(TextoNativo(QStringLiteral("Arquivo %1: \"%2\" não foi gerado").arg(Memoria, APathArquivo)));
  if (!Assinar) return;
  const QString ead = EADEmUso().CalcularEADArquivo(APathArquivo);
  const QFileInfo info(APathArquivo);
  // completeBaseName removes just the last extension: "dump.mfd.bin" is signed in "dump.mfd.TXT",
  // in the same folder. Two dumps that differ only in their last extension would therefore share
  // one signature file.
  const QString txt = QDir(info.path()).filePath(info.completeBaseName() + QStringLiteral(".TXT"));
  QDir().mkpath(info.path());
  // The content is the letters EAD followed directly by the signature, with no separator and no
  // line break.
  GravarArquivoInteiro(txt, QByteArray("EAD") + ead.toLatin1());
}

void TVURaDORComponente::PafMF_ArqMF_Binario(const QString& APathArquivo, bool Assinar) {
  // Tested before the DLL call, so an inactive component raises its exception without starting a
  // dump.
  if (!fsAtivo) throw EVURaDORNaoInicializado(TextoNativo(QStringLiteral("Componente VURaDOR não está Ativo")));
  ArquivoMF_Binario_DLL(APathArquivo.toLocal8Bit());
  ArquivoBinarioAssinado(APathArquivo, QStringLiteral("MF"), Assinar);
}

void TVURaDORComponente::PafMF_ArqMFD_Binario(const QString& APathArquivo, const QDateTime& DataInicial,
                                              const QDateTime& DataFinal, bool Assinar) {
  if (!fsAtivo) throw EVURaDORNaoInicializado(TextoNativo(QStringLiteral("Componente VURaDOR não está Ativo")));
  // The range is used only when both dates are valid. If either one is missing, the overload
  // without dates is called and the other date is ignored.
  if (DataInicial.isValid() && DataFinal.isValid())
    ArquivoMFD_Binario_DLL(APathArquivo.toLocal8Bit(), DataInicial, DataFinal);
  else
    ArquivoMFD_Binario_DLL(APathArquivo.toLocal8Bit());
  ArquivoBinarioAssinado(APathArquivo, QStringLiteral("MFD"), Assinar);
}

void TVURaDORComponente::ProgramarBitmapPromocional(int AIndice, const QByteArray& APathArquivo,
                                                    TVOZaAlinhamento AAlinhamento) {
  // Any alignment other than right or left is shown as "Centro". This text serves only the label
  // passed to Rotulo; fsECF receives the original enum value.
  const QString alinhamento = AAlinhamento == TVOZaAlinhamento::alDireita    ? QStringLiteral("Direita")
                              : AAlinhamento == TVOZaAlinhamento::alEsquerda ? QStringLiteral("Esquerda")
                                                                             : QStringLiteral("Centro");
  Rotulo(QStringLiteral("ProgramarBitmapPromocional(") + QString::number(AIndice) + QLatin1Char(',') +
         QString::fromLocal8Bit(APathArquivo) + QLatin1Char(',') + alinhamento + QLatin1Char(')'));
  fsECF->ProgramarBitmapPromocional(AIndice, APathArquivo, AAlinhamento);
}

// ---- Reports of the menu ----

void TVURaDORComponente::ImprimirRelatorioPAF(const QStringList& Linhas, int Indice) {
  // Common exit of the reports in this menu: each one composes its lines completely before coming
  // here, so an exception while composing leaves nothing half printed.
  RelatorioGerencial(Linhas, 1, Indice);
}

// Prints payments in two parts: details per day with a subtotal after each date, then a general
// total per payment method over all dates. Groups are made on working copies, so the caller's list
// keeps its order and values.
void TVURaDORComponente::PafMF_RelMeiosPagamento(const QList<TVURaDORFormaPagamento>& AFormasPagamento,
                                                 const QString& ATituloRelatorio, int AIndiceRelatorio) {
  // Runs before any line is composed, so an exception raised here stops the report before anything
  // is printed.
  DoVerificaValorGT();
  const int colunas = fsECF->Colunas();
  QStringList r{QString()};
  // The report writes its own heading only when the index is below 1. The other reports that take
  // an index test the same limit, written as <= 0.
  if (AIndiceRelatorio < 1)
    r << QStringLiteral("</linha_dupla>") << QStringLiteral("<ce>MEIOS DE PAGAMENTO</ce>")
      << QStringLiteral("</linha_dupla>") << QString();
  // The trimmed copy only decides whether there is a title; the text that gets centred is the
  // original one.
  const QString titulo = ATituloRelatorio.trimmed();
  if (!titulo.isEmpty()) r << CompletarCentro(ATituloRelatorio, colunas);
  QList<TVURaDORFormaPagamento> formas = AFormasPagamento, grupos, totais;
  OrdenaFormasPagamento(formas);
  // Sorting comes before grouping so the groups are created in date order. Here the document type
  // separates groups: the same description with two types gives two lines.
  for (const TVURaDORFormaPagamento& f : formas) AgrupaFormaPagamento(grupos, f, true);
  OrdenaFormasPagamento(grupos);
  QDateTime atual;
  double subtotal = 0;
  // Writes the subtotal of the day being closed and sets it back to zero for the next one. It
  // works on r and subtotal by reference, so it has to be declared after both.
  auto fechaData = [&] {
    r << QStringLiteral("</linha_simples>")
      << QStringLiteral("Sub-Total                           ") + NumeroPAF(subtotal, 12) << QString() << QString();
    subtotal = 0;
  };
  for (const TVURaDORFormaPagamento& g : grupos) {
    // Control break on the date. atual starts invalid, so the first dated group closes nothing;
    // each later change of date closes the previous day before the new heading is written. This
    // relies on groups of one date being adjacent.
    if (g.Data != atual) {
      if (atual.isValid()) fechaData();
      atual = g.Data;
      if (atual.isValid())
        r << QString() << QStringLiteral("<n>DATA DE ACUMULAÇÃO: ") + atual.toString(QStringLiteral("dd/MM/yyyy")) +
                              QStringLiteral("</n>");
      r << QStringLiteral("Identificação   Tipo                    Valor R$")
        << QString(15, QLatin1Char('-')) + QLatin1Char(' ') + QString(19, QLatin1Char('-')) + QLatin1Char(' ') +
               QString(12, QLatin1Char('-'));
    }
    // The widths add up to 48: 15 for the description, 19 for the type, 12 for the amount and two
    // blanks. They match the dashes printed under the column titles, so both must be changed
    // together.
    r << CompletarDireita(g.Descricao, 15) + QLatin1Char(' ') + CompletarDireita(g.TipoDoc, 19) + QLatin1Char(' ') +
             NumeroPAF(g.Total, 12);
    AgrupaFormaPagamento(totais, g, true);
    subtotal += g.Total;
  }
  // The loop closes a day only when the next one begins, so the last day is closed here. With an
  // empty list atual is still invalid, no subtotal appears, and the general total prints as zero.
  if (atual.isValid()) fechaData();
  r << QString() << CompletarCentro(QStringLiteral("TOTAL GERAL"), colunas);
  if (!titulo.isEmpty()) r << CompletarCentro(ATituloRelatorio, colunas);
  r << QString() << QStringLiteral("Identificação                           Valor R$")
    << QString(27, QLatin1Char('-')) + QLatin1Char(' ') + QString(20, QLatin1Char('-'));
  grupos.clear();
  OrdenaFormasPagamento(totais);
  // Taken by value because the date is cleared before regrouping. With equal empty dates and the
  // type ignored, only the description separates the groups: "Dinheiro" with 10.00 on one day and
  // 15.00 on the next becomes a single line of 25.00.
  for (TVURaDORFormaPagamento t : totais) {
    t.Data = QDateTime();
    AgrupaFormaPagamento(grupos, t, false);
  }
  OrdenaFormasPagamento(grupos);
  double soma = 0;
  for (const TVURaDORFormaPagamento& g : grupos) {
    // Again 48 positions, 27 for the description, a blank and 20 for the amount. The type is not
    // printed because one group may now cover several types.
    r << CompletarDireita(g.Descricao, 27) + QLatin1Char(' ') + NumeroPAF(g.Total, 20);
    soma += g.Total;
  }
  r << QStringLiteral("</linha_simples>") << QStringLiteral("TOTAL                ") + NumeroPAF(soma, 27) << QString();
  ImprimirRelatorioPAF(r, AIndiceRelatorio);
}

void TVURaDORComponente::PafMF_RelDAVEmitidos(const TVURaDORDAVs& DAVsEmitidos, const QString& TituloRelatorio,
                                              int IndiceRelatorio) {
  const int colunas = fsECF->Colunas();
  QStringList r{QString()};
  if (IndiceRelatorio <= 0)
    r << QStringLiteral("</linha_dupla>") << QStringLiteral("<ce>DAV EMITIDOS</ce>") << QStringLiteral("</linha_dupla>")
      << QString();
  if (!TituloRelatorio.trimmed().isEmpty()) r << CompletarCentro(TituloRelatorio, colunas) << QString();
  r << QStringLiteral("NUMERO  TITULO  EMISSAO COO_DAV COO_CUP VL.TOTAL") << QStringLiteral("</linha_simples>");
  // Only pointers are collected and sorted, so the caller's list keeps its order. They stay valid
  // because DAVsEmitidos is not changed during the method.
  QList<const TVURaDORDAV*> davs;
  for (int i = 0; i < DAVsEmitidos.Count(); ++i) davs << DAVsEmitidos.Items(i);
  std::stable_sort(davs.begin(), davs.end(), [](const TVURaDORDAV* a, const TVURaDORDAV* b) {
    // Date and number form a single text key, so within one day the numbers compare as text.
    // Zero-filled numbers sort by value this way: "0009" comes before "0010".
    const QString ca = a->DtEmissao.toString(QStringLiteral("yyyyMMdd")) + a->Numero.trimmed();
    const QString cb = b->DtEmissao.toString(QStringLiteral("yyyyMMdd")) + b->Numero.trimmed();
    return ca < cb;
  });
  for (const TVURaDORDAV* d : davs) {
    // The number and its separating blank use 14 positions and the title takes the rest, which
    // fills the line exactly for any value of Colunas above 14.
    r << CompletarEsquerda(d->Numero, 13) + QLatin1Char(' ') + CompletarDireita(d->Titulo, colunas - 14);
    // The fixed part takes 28 positions: 10 for the date, 6 for each COO, two blanks and 4 for "
    // R$ ". On a 48-column printer that leaves 20 for the value.
    r << d->DtEmissao.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') + Seis(d->COO_Dav) + QLatin1Char(' ') +
             Seis(d->COO_Cupom) + QStringLiteral(" R$ ") +
             CompletarEsquerda(FormatarValorBR(d->Valor, QStringLiteral(",#0.00")), colunas - 28);
    r << QString();
  }
  r << QStringLiteral("</linha_simples>") << QStringLiteral("%1 DAV listado(s)").arg(davs.size());
  ImprimirRelatorioPAF(r, IndiceRelatorio);
}

void TVURaDORComponente::PafMF_RelIdentificacaoPafECF(const TVURaDORIdentificacaoPAF* IdentificacaoPaf,
                                                      int IndiceRelatorio) {
  DoVerificaValorGT();
  const TVURaDORIdentificacaoPAF* id = IdentificacaoPaf;
  // The caller's identification has priority; the one kept by fsAAC is only the fallback. With
  // neither of them the report stops with an exception. id merely points at an object owned
  // elsewhere and must not be deleted.
  if (!id) {
    if (!fsAAC) throw EVURaDORErro(TextoNativo(QStringLiteral("IdentificacaoPaf não informado")));
    id = &fsAAC->IdentPAF();
  }
  const TVURaDOREmpresa& e = id->Empresa();
  const TVURaDORInfoPaf& p = id->Paf();
  QStringList r{QString()};
  if (IndiceRelatorio <= 0)
    r << QStringLiteral("</linha_dupla>") << QStringLiteral("<ce>IDENTIFICACAO DO PAF-ECF</ce>")
      << QStringLiteral("</linha_dupla>") << QString();
  r << QStringLiteral("</linha_dupla>") << QStringLiteral("LAUDO NUMERO: <n>") + id->NumeroLaudo + QStringLiteral("</n>")
    << QStringLiteral("EMISSÃO DO LAUDO: <n>") + id->DataLaudo.toString(QStringLiteral("dd/MM/yyyy")) +
           QStringLiteral("</n>")
    << QStringLiteral("</linha_dupla>") << QString();
  r << QStringLiteral("<n>EMPRESA DESENVOLVEDORA</n>") << QStringLiteral("</linha_simples>")
    << QStringLiteral("CNPJ........: ") + e.CNPJ() << QStringLiteral("Razao Social: ") + e.RazaoSocial
    << QStringLiteral("Endereco....: ") + e.Endereco << QStringLiteral("Cidade/UF...: ") + e.Cidade + QLatin1Char('/') + e.Uf
    << QStringLiteral("CEP.........: ") + e.Cep << QStringLiteral("Telefone....: ") + e.Telefone
    << QStringLiteral("Contato.....: ") + e.Contato << QString();
  r << QStringLiteral("<n>IDENTIFICACAO DO PAF-ECF</n>") << QStringLiteral("</linha_simples>")
    << QStringLiteral("Nome Comerc.: ") + p.Nome << QStringLiteral("Versao......: ") + p.Versao()
    << QStringLiteral("Princ. Exec.: ") + p.PrincipalExe().Nome()
    << QStringLiteral("MD-5........: ") + p.PrincipalExe().MD5() << QString();
  r << QStringLiteral("<n>OUTROS ARQUIVOS UTILIZADOS</n>") << QStringLiteral("</linha_simples>");
  // With no other files registered, the heading is still printed and simply has nothing beneath
  // it.
  for (int i = 0; i < id->OutrosArquivos().Count(); ++i) {
    const TVURaDORArquivo* a = id->OutrosArquivos().Items(i);
    r << SemPasta(a->Nome()) << QStringLiteral("MD-5: ") + a->MD5() << QString();
  }
  r << QString() << QStringLiteral("<n>ARQ. LISTA AUTENTICADOS</n>") << QStringLiteral("</linha_simples>")
    << SemPasta(id->ArquivoListaAutenticados().Nome())
    << QStringLiteral("MD-5: ") + id->ArquivoListaAutenticados().MD5() << QString();
  r << QStringLiteral("<n>VERSAO ER-PAF-ECF</n>") << QStringLiteral("</linha_simples>")
    << QStringLiteral("ER-PAF-ECF..: ") + id->VersaoER << QString();
  r << QStringLiteral("<n>ECFS AUTORIZADOS</n>") << QStringLiteral("</linha_simples>");
  for (int i = 0; i < id->ECFsAutorizados().Count(); ++i) r << id->ECFsAutorizados().Items(i)->NumeroSerie;
  ImprimirRelatorioPAF(r, IndiceRelatorio);
}

void TVURaDORComponente::PafMF_RelParametrosConfiguracao(const QString& APerfilRequisitos, int AIndiceRelatorio) {
  DoVerificaValorGT();
  // Short form for callers that know only the profile: it reads neither fsAAC nor a
  // TVURaDORInfoPaf.
  ImprimirRelatorioPAF({QStringLiteral("</linha_dupla>"), QStringLiteral("<ce>PARÂMETROS DE CONFIGURAÇÃO</ce>"),
                        QStringLiteral("</linha_dupla>"), QString(),
                        QStringLiteral("Perfil de Requisitos Configurado: ") + APerfilRequisitos},
                       AIndiceRelatorio);
}

void TVURaDORComponente::PafMF_RelParametrosConfiguracao(const TVURaDORInfoPaf* AInfoPafECF, int AIndiceRelatorio) {
  DoVerificaValorGT();
  const TVURaDORInfoPaf* p = AInfoPafECF;
  // Stays 0 when the caller supplies the parameters, so that path leads to the full list. Only
  // data taken from fsAAC carries a version that can select the short form.
  int versao = 0;
  if (!p) {
    if (!fsAAC)
      throw EVURaDORErro(TextoNativo(QStringLiteral("Parâmetros de configuração do Paf-ECF não informados")));
    p = &fsAAC->IdentPAF().Paf();
    bool ok = false;
    // The version is reduced to its digits before conversion, so "02.01" is compared as 201. A
    // text without digits cannot be converted and raises the exception, instead of passing as
    // version 0 and printing the long report.
    versao = SomenteNumeros(fsAAC->IdentPAF().VersaoER).toInt(&ok);
    if (!ok)
      throw EVURaDORErro(
          TextoNativo(QStringLiteral("'%1' não é um valor inteiro válido").arg(fsAAC->IdentPAF().VersaoER)));
  }
  const int colunas = fsECF->Colunas();
  QStringList r{QStringLiteral("</linha_dupla>"), QStringLiteral("<ce>PARÂMETROS DE CONFIGURAÇÃO</ce>"),
                QStringLiteral("</linha_dupla>"), QString()};
  // From 201 on, just the profile and the state are printed. Using fsAAC here needs no further
  // test: versao is different from 0 only if p was null and fsAAC had already been checked.
  if (versao >= 201) {
    r << QStringLiteral("Perfil de Requisitos Configurado: ") + p->PerfilRequisitos + QStringLiteral(" - UF: ") +
             fsAAC->IdentPAF().Paf().UFContribuinte;
    ImprimirRelatorioPAF(r, AIndiceRelatorio);
    return;
  }
  // The label is filled with dots up to colunas - 25, followed by ": " and the value. With 48
  // columns that is 23 + 2, leaving 23 positions for the value.
  const auto ident = [&](const QString& rotulo, const QString& valor) {
    r << CompletarDireita(rotulo, colunas - 25, QLatin1Char('.')) + QStringLiteral(": ") + valor;
  };
  // Adds no colon of its own, because the texts in the three tables below already begin with ": ".
  const auto tipo = [&](const QString& rotulo, const QString& valor) {
    r << CompletarDireita(rotulo, colunas - 25, QLatin1Char('.')) + valor;
  };
  // The answer takes the last three positions, so S and N line up at the right edge: 45 + 3 on a
  // 48-column printer.
  const auto flag = [&](const QString& rotulo, bool valor) {
    r << CompletarDireita(rotulo, colunas - 3, QLatin1Char('.')) + (valor ? QStringLiteral(": S") : QStringLiteral(": N"));
  };
  const auto texto = [&](const QString& t) { r << t; };
  // QuebrarTexto returns one text with CRLF between its lines. Splitting it makes each piece a
  // separate entry of r, like the lines added by the other helpers.
  const auto quebrado = [&](const QString& t) { r << QuebrarTexto(t, colunas).split(QStringLiteral("\r\n")); };
  // The three tables are indexed directly by the numeric value of the matching enum. Their order
  // must follow the enum, and a new enum value needs its text here at the same position, since the
  // index is not range-checked.
  static const char* const kFuncionamento[] = {": Stand-Alone", ": Em Rede", ": Parametrizável"};
  static const char* const kDesenvolvimento[] = {": Comercializável", ": Exclusivo-Próprio",
                                                 ": Exclusivo-Terceirizado"};
  static const char* const kIntegracao[] = {": Retaguarda", ": Sistema PED", ": Ambos", ": Não Integrado"};
  quebrado(QStringLiteral("Todas as parametrizações relacionadas neste relatório são de configuração inacessível ao "
                          "usuário do PAF-ECF."));
  quebrado(QStringLiteral("A ativação ou não destes parâmetros é determinada pela unidade federada e somente pode ser "
                          "feita pela intervenção da empresa desenvolvedora do PAF-ECF."));
  texto(QString());
  texto(QStringLiteral("<n>IDENTIFICAÇÃO E CARACTERISTICAS DO</n>"));
  texto(QStringLiteral("<n>PROGRAMA APLICATIVO FISCAL</n>"));
  texto(QStringLiteral("</linha_simples>"));
  ident(QStringLiteral("Nome Comercial"), p->Nome);
  ident(QStringLiteral("Versão"), p->Versao());
  ident(QStringLiteral("Ling. Programação"), p->Linguagem);
  ident(QStringLiteral("Sist. Operacional"), p->SistemaOperacional);
  ident(QStringLiteral("Banco de Dados."), p->BancoDados);
  texto(QString());
  texto(QStringLiteral("<n>FUNCIONALIDADES</n>"));
  texto(QStringLiteral("</linha_simples>"));
  // fromUtf8 is needed because the table texts are narrow strings and some contain accented
  // letters.
  tipo(QStringLiteral("Tipo de Funcionamento"), QString::fromUtf8(kFuncionamento[p->TipoFuncionamento]));
  tipo(QStringLiteral("Tipo de Desenvolvimento"), QString::fromUtf8(kDesenvolvimento[p->TipoDesenvolvimento]));
  tipo(QStringLiteral("Integração com PAF-ECF"), QString::fromUtf8(kIntegracao[p->IntegracaoPAFECF]));
  texto(QString());
  texto(QStringLiteral("<n>PARÂMETROS PARA NÃO CONCOMITÂNCIA</n>"));
  texto(QStringLiteral("</linha_simples>"));
  texto(QStringLiteral("<n>Req IV</n>"));
  // A requirement too long for one line is split: texto prints the first part and flag prints the
  // last part with the answer. The two calls belong together and must keep their order.
  texto(QStringLiteral("ITEM 2: Realiza registros de pré-venda"));
  flag(QStringLiteral("conforme definido no inciso II do art. 1º"), p->RealizaPreVenda);
  texto(QStringLiteral("ITEM 3: Emitir DAV, impresso em equip. não"));
  // This label has 44 characters, so with 48 columns just one dot remains before the answer.
  // Longer wording would have to move to another texto line.
  flag(QStringLiteral("fiscal, conf. defin. no inciso III do art.1º"), p->RealizaDAVNaoFiscal);
  texto(QStringLiteral("ITEM 4: Emite DAV, impresso no ECF, como"));
  texto(QStringLiteral("Relat. Ger.,conforme defin. no inciso"));
  flag(QStringLiteral("III do art.1º"), p->RealizaDAVECF);
  texto(QStringLiteral("ITEM 6: Registro de lançamento de mesa ou"));
  flag(QStringLiteral("conta de cliente"), p->RealizaLancamentoMesa);
  texto(QStringLiteral("<n>Req VI</n>"));
  texto(QStringLiteral("ITEM 2: imprime o DAV conforme o modelo"));
  flag(QStringLiteral("constante no Anexo II"), p->DAVConfAnexoII);
  texto(QString());
  texto(QStringLiteral("<n>OFICINA DE CONSERTO</n>"));
  texto(QStringLiteral("</linha_simples>"));
  texto(QStringLiteral("<n>Req. XLI</n>"));
  flag(QStringLiteral("ITEM 1: Emite DAV-OS para serviços"), p->RealizaDAVOS);
  texto(QString());
  texto(QStringLiteral("<n>APLICAÇÕES ESPECIAIS</n>"));
  texto(QStringLiteral("</linha_simples>"));
  texto(QStringLiteral("<n>Req. VII</n>"));
  texto(QStringLiteral("ITEM 20: Tabela de Indice Técnico"));
  flag(QStringLiteral("de Producao"), p->IndiceTecnicoProd);
  texto(QStringLiteral("<n>Req. XXXVII</n>"));
  flag(QStringLiteral("ITEM 1: Bar,Restaurante e Similares"), p->BarSimilarECFRestaurante);
  texto(QStringLiteral("<n>Req. XXXVIII-A</n>"));
  flag(QStringLiteral("ITEM 1: Bar,Restaurante e Similar c/ balança"), p->BarSimilarBalanca);
  texto(QStringLiteral("<n>Req. XXXIX</n>"));
  texto(QStringLiteral("ITEM 1: Usa impressora não fiscal no ambiente"));
  flag(QStringLiteral("ambiente de produção"), p->UsaImpressoraNaoFiscal);
  texto(QStringLiteral("<n>Req. XL</n>"));
  texto(QStringLiteral("ITENS 1 e 2: Imprime DAV descriminando a"));
  flag(QStringLiteral("fórmula manipulada"), p->DAVDiscrFormula);
  texto(QString());
  // Sections are printed whatever the kind of business: when a function does not exist in the
  // application, its line still appears and shows N.
  texto(QStringLiteral("<n>REVENDA COMBUSTÍVEL</n>"));
  texto(QStringLiteral("</linha_simples>"));
  texto(QStringLiteral("<n>Req. XXXII</n>"));
  texto(QStringLiteral("ITEM 1: Acumula por dia, o volume de cada"));
  flag(QStringLiteral("combustível"), p->AcumulaVolumeDiario);
  texto(QStringLiteral("ITEM 2: Armazena os encerrantes inicial"));
  flag(QStringLiteral("e final a cada abastecimento"), p->ArmazenaEncerranteIniFinal);
  texto(QStringLiteral("<n>REQ XXXIII</n>"));
  texto(QStringLiteral("ITENS 1 e 2: Emite controle de encerrantes"));
  flag(QStringLiteral("após a Redução Z e Leitura X"), p->EmiteContrEncerrAposREDZLEIX);
  texto(QStringLiteral("<n>REQ XXXV</n>"));
  flag(QStringLiteral("ITEM 1: PAF integrado com bombas"), p->IntegradoComBombas);
  texto(QStringLiteral("ITEM 3: Cria um abastecimento em caso de"));
  flag(QStringLiteral("divergência de encerrantes"), p->CriaAbastDivergEncerrante);
  texto(QStringLiteral("<n>Requisito XXXVI-A</n>"));
  texto(QStringLiteral("ITEM 1: impede registro venda com valor"));
  flag(QStringLiteral("zerado ou negativo"), p->ImpedeVendaVlrZero);
  texto(QStringLiteral("<n>REQ XXXVI-B</n>"));
  texto(QStringLiteral("ITENS 1, 2, 3 e 4: possui cadastro da(s)"));
  flag(QStringLiteral("placa(s) da(s) bomba(s)"), p->CadastroPlacaBomba);
  texto(QString());
  texto(QStringLiteral("<n>CRITÉRIOS POR UNIDADE FEDERADA</n>"));
  texto(QStringLiteral("</linha_simples>"));
  texto(QStringLiteral("<n>Req. XVII</n>"));
  texto(QStringLiteral("ITEM 1 alinea b: emissão de documento"));
  flag(QStringLiteral("fiscal por PED"), p->EmitePED);
  texto(QStringLiteral("<n>REQ XVIII</n>"));
  texto(QStringLiteral("ITEM 1 - Tela de Consulta de Produtos"));
  flag(QStringLiteral("Alinea a: Totalização dos valores da lista"), p->TotalizaValoresLista);
  flag(QStringLiteral("Alinea b: Transf. das info em Pré-venda"), p->TransfPreVenda);
  flag(QStringLiteral("Alinea c: Transf. das info em DAV"), p->TransfDAV);
  texto(QStringLiteral("<n>REQ. XXII</n>"));
  flag(QStringLiteral("ITEM 7 Alinea b: Recompõe valor GT"), p->RecompoeGT);
  flag(QStringLiteral("ITEM 8 Recompõe Número Série"), p->RecompoeNumSerie);
  texto(QStringLiteral("<n>Req. VIII-A</n>"));
  flag(QStringLiteral("ITEM 2 : MINAS LEGAL"), p->MinasLegal);
  flag(QStringLiteral("ITEM 2A: CUPOM MANIA"), p->CupomMania);
  flag(QStringLiteral("ITEM 2B: NOTA LEGAL"), p->NotaLegalDF);
  flag(QStringLiteral("ITEM 2C: PARAIBA LEGAL"), p->ParaibaLegal);
  texto(QStringLiteral("<n>REQUISITO XIV</n>"));
  flag(QStringLiteral("ITEM 4: TROCO EM CARTÃO"), p->TrocoEmCartao);
  texto(QString());
  ImprimirRelatorioPAF(r, AIndiceRelatorio);
}

// ---- DAV printed as a management report ----

void TVURaDORComponente::FalhaDAVSemRelatorio() {
  // Guard for adding items and for closing. It looks at the state of the printer, which has to be
  // in a management report, so DAV_Abrir must have succeeded first.
  if (Estado() != estRelatorio)
    throw EVURaDORErro(TextoNativo(QStringLiteral("Efetue a abertura do DAV antes de continuar.")));
}

namespace {
// Each line is converted to ANSI and ended with CRLF, the last one included, so blocks sent by
// separate calls do not run together. An empty list gives no bytes.
QByteArray TextoDAV(const QStringList& Linhas) {
  QByteArray t;
  for (const QString& l : Linhas) t += TextoParaAnsi(l) + "\r\n";
  return t;
}
}  // namespace

void TVURaDORComponente::DAV_Abrir(const QDateTime& AEmissao, const QString& ADescrDocumento, const QString& ANumero,
                                   const QString& ASituacao, const QString& AVendedor, const QString& AObservacao,
                                   const QString& ACNPJCPF, const QString& ANomeCliente, const QString& AEndereco,
                                   const QString& ANumFabricacao, const QString& AMarca, const QString& AModelo,
                                   const QString& AAno, const QString& APlaca, const QString& ARenavam, int AIndice) {
  // Count and total live in the component because they build up over several calls. They are
  // zeroed before the header is sent, so values left by an unfinished DAV do not enter the new
  // one.
  FDAVItemCount = 0;
  FDAVTotal = 0;
  QStringList r{QStringLiteral("</linha_simples>"),
                QStringLiteral("<ce>DOCUMENTO AUXILIAR DE VENDA</ce>"),
                QStringLiteral("</linha_simples>"),
                QStringLiteral("<ce>") + ADescrDocumento + QStringLiteral(" N.") + ANumero + QStringLiteral("</ce>"),
                QStringLiteral("</linha_simples>"),
                QStringLiteral("<ce>NÃO É DOCUMENTO FISCAL</ce>"),
                QStringLiteral("<ce>NÃO COMPROVA PAGAMENTO</ce>"),
                QStringLiteral("<ce>NÃO É VÁLIDO COMO RECIBO E COMO</ce>"),
                QStringLiteral("<ce>GARANTIA DE MERCADORIA</ce>"),
                QStringLiteral("</linha_simples>"),
                QStringLiteral("Emissao.: ") + AEmissao.toString(QStringLiteral("dd/MM/yyyy hh:mm"))};
  // The label has 10 characters and the value is limited to 38, together 48. Optional fields that
  // are empty leave no line behind.
  if (!AVendedor.isEmpty()) r << QStringLiteral("Vendedor: ") + AVendedor.left(38);
  if (!ASituacao.isEmpty()) r << QStringLiteral("Situacao: ") + ASituacao.left(38);
  if (!AObservacao.isEmpty()) r << AObservacao;
  r << QString() << QStringLiteral("IDENTIFICACAO DO DESTINATÁRIO") << QStringLiteral("</linha_simples>")
    << QStringLiteral("CNPJ/CPF: ") + ACNPJCPF << QStringLiteral("Nome: ") + ANomeCliente
    << QStringLiteral("Endereço: ") + AEndereco;
  // The manufacturing number alone decides whether the repair block exists, independently of the
  // vehicle fields.
  if (!ANumFabricacao.isEmpty())
    r << QString() << QStringLiteral("OBJETO DE CONSERTO") << QStringLiteral("</linha_simples>")
      << QStringLiteral("Núm. Fabricação:") << ANumFabricacao;
  // The members are references to the method's parameters, so no text is copied; the array must
  // not outlive this call. The order of the entries is the order of printing.
  const struct {
    const char* rotulo;
    const QString& valor;
  } veiculo[] = {{"Marca: ", AMarca}, {"Modelo: ", AModelo}, {"Ano: ", AAno}, {"Placa: ", APlaca}, {"Renavam: ", ARenavam}};
  // The vehicle heading appears if at least one field is filled, and then only the filled ones are
  // listed. With just APlaca given, the block has the heading and a single line.
  if (std::any_of(std::begin(veiculo), std::end(veiculo), [](const auto& v) { return !v.valor.isEmpty(); })) {
    r << QString() << QStringLiteral("VEÍCULO") << QStringLiteral("</linha_simples>");
    for (const auto& v : veiculo)
      if (!v.valor.isEmpty()) r << QString::fromUtf8(v.rotulo) + v.valor.left(38);
  }
  r << QString() << QStringLiteral("</linha_simples>")
    << QStringLiteral("CODIGO DESCRICAO QTD UN VL.UNIT VL.DESC VL.TOTAL") << QStringLiteral("</linha_simples>");
  // The report has to be open before any line can be sent, and opening it only after all the text
  // is ready keeps the composing step out of the open report.
  AbreRelatorioGerencial(AIndice);
  LinhaRelatorioGerencial(TextoDAV(r), 0);
}

void TVURaDORComponente::DAV_RegistrarItem(const QString& ACodigo, const QString& ADescricao, const QString& AUnid,
                                           double AQuantidade, double AVlrUnitario, double AVlrDesconto,
                                           double AVlrAcrescimo, bool ACancelado) {
  FalhaDAVSemRelatorio();
  // A cancelled item also takes a number, so the numbering has no gaps and the count at closing
  // includes it.
  ++FDAVItemCount;
  // Discount and surcharge are amounts for the whole line, not per unit: 2 units at 10.00 with
  // 1.00 added and 3.00 off give 18.00.
  const double total = AVlrUnitario * AQuantidade + AVlrAcrescimo - AVlrDesconto;
  // A cancelled item is printed with its own total and the word "Cancelado", but stays out of the
  // sum.
  if (!ACancelado) FDAVTotal += total;
  const QString item = QString::number(FDAVItemCount).rightJustified(3, QLatin1Char('0'));
  QStringList r{item + QLatin1Char(' ') + CompletarDireita(ACodigo, 14) + QLatin1Char(' ') + ADescricao};
  // A whole quantity is printed without decimals, otherwise with three: 2 appears as 2 and 1.5
  // with the decimals 500. Both forms take 11 positions, so the unit column does not move.
  const double fracao = AQuantidade - std::trunc(AQuantidade);
  const QString qtd = fracao <= 0 ? CompletarEsquerda(QString::number(qint64(std::trunc(AQuantidade))), 11)
                                  : FixoPAF(AQuantidade, 11, 3);
  r << qtd + QLatin1Char(' ') + CompletarDireita(AUnid, 3) + QStringLiteral("R$ ") + FixoPAF(AVlrUnitario, 10) +
           QStringLiteral("R$ ") + FixoPAF(total, 11) + (ACancelado ? QStringLiteral(" Cancelado") : QString());
  // Informative line only, since the item total above already has the discount deducted. Width 0
  // prints the amount directly after "R$ ".
  if (AVlrDesconto > 0)
    r << QStringLiteral("desconto item ") + item + QStringLiteral(": R$ ") + FixoPAF(AVlrDesconto, 0);
  if (AVlrAcrescimo > 0)
    r << QStringLiteral("acréscimo item ") + item + QStringLiteral(": R$ ") + FixoPAF(AVlrAcrescimo, 0);
  LinhaRelatorioGerencial(TextoDAV(r), 0);
}

void TVURaDORComponente::DAV_Fechar(const QString& AObservacao, double AVlrDesconto, double AVlrAcrescimo) {
  FalhaDAVSemRelatorio();
  QStringList r;
  if (!AObservacao.trimmed().isEmpty()) r << QString() << AObservacao;
  // The singular is used below 2. The count fills 12 positions and the total the other 36,
  // together the 48 of the lines that follow.
  const QString itens =
      CompletarDireita(QString::number(FDAVItemCount) + (FDAVItemCount < 2 ? QStringLiteral(" item") : QStringLiteral(" itens")), 12);
  r << QStringLiteral("</linha_simples>")
    << itens + CompletarEsquerda(QStringLiteral("Valor Total: R$ ") + FixoPAF(FDAVTotal, 11), 36);
  // FDAVTotal holds the sum of the item totals. The discount and surcharge given at closing get
  // lines of their own and do not alter that figure.
  if (AVlrDesconto > 0) r << CompletarEsquerda(QStringLiteral("Total Desc.: R$ ") + FixoPAF(AVlrDesconto, 11), 48);
  if (AVlrAcrescimo > 0) r << CompletarEsquerda(QStringLiteral("Total Acre.: R$ ") + FixoPAF(AVlrAcrescimo, 11), 48);
  r << QString() << QString() << QStringLiteral("</linha_dupla>")
    << QStringLiteral("<ce>É VEDADA A AUTENTICAÇÃO DESTE DOCUMENTO</ce>") << QStringLiteral("</linha_dupla>") << QString()
    << QString();
  // The closing text must go out while the report is still open, so FechaRelatorio comes after it.
  // The counters are cleared last: if sending or closing raises an exception, they keep their
  // values.
  LinhaRelatorioGerencial(TextoDAV(r), 0);
  FechaRelatorio();
  FDAVItemCount = 0;
  FDAVTotal = 0;
}
