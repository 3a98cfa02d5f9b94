/*
 * Normalises what the identification stores, turns a known printer into one text line and back,
 * and orders and sums the DAVs. The setters clean a value before it reaches the private field, so
 * a getter can return something other than what was passed in. LinhaDados and SetLinhaDados must
 * change together, since only the position of a part tells which field it is.
 */
#include "ecf/voza/VURaDORIdentificacaoPAF.h"

#include "voza/base/VOZaUtilNumeros.h"
#include "voza/base/VOZaUtilTexto.h"

namespace {

QString DigitosIdentificacao(const QString& Valor) { return SomenteNumeros(Valor).left(14).trimmed(); }

int InteiroDaLinhaDados(const QString& Parte) {
  bool ok = false;
  const int n = Parte.trimmed().toInt(&ok);
  return ok ? n : 0;
}

}  // namespace

void TVURaDOREmpresa::SetCNPJ(const QString& AValue) { fsCNPJ = DigitosIdentificacao(AValue); }
void TVURaDOREmpresa::SetIM(const QString& AValue) { fsIM = DigitosIdentificacao(AValue); }
void TVURaDOREmpresa::SetIE(const QString& AValue) {
  // The comparison is case-sensitive: "isento" has no digits and ends as an empty text.
  fsIE = AValue == QLatin1String("ISENTO") ? AValue : DigitosIdentificacao(AValue);
}

void TVURaDORArquivo::SetMD5(const QString& AValue) { fsMD5 = AValue.trimmed().left(32).toUpper(); }
// Cuts before trimming, so leading blanks count towards the 40; SetMD5 trims first.
void TVURaDORArquivo::SetNome(const QString& AValue) { fsNome = AValue.left(40).trimmed(); }

int TVURaDORArquivos::Add(const QString& Nome) {
  TVURaDORArquivo* a = New();
  a->SetNome(Nome);
  return Count() - 1;
}

void TVURaDORInfoPaf::SetVersao(const QString& AValue) { fsVersao = AValue.left(10).trimmed(); }

void TVOZaAACECF::SetValorGT(double AValue) { fsValorGT = ArredondarDigito(AValue, -2); }

QString TVOZaAACECF::LinhaDados() const {
  const QChar bar = QLatin1Char('|');
  return NumeroSerie + bar + QString::number(CRO) + bar + FloatParaTexto(fsValorGT, FormatoRegional().SeparadorDecimal) +
         bar + DataHoraParaTextoCompacto(DtHrAtualizado) + bar + QString::number(CNI);
}

void TVOZaAACECF::SetLinhaDados(const QString& AValue) {
  const QStringList partes = AValue.split(QLatin1Char('|'));
  if (partes.size() < 4) return;
  NumeroSerie = partes[0];
  CRO = InteiroDaLinhaDados(partes[1]);
  // Goes through the setter, so a value read from text is rounded like one set by code.
  SetValorGT(TextoParaFloatDef(partes[2], 0));
  DtHrAtualizado = TextoCompactoParaDataHora(partes[3]);
  CNI = partes.size() >= 5 ? InteiroDaLinhaDados(partes[4]) : 0;
}

void TVURaDORDAVs::Ordenar() {
  // Numbers compare as texts: on the same day "10" comes before "9".
  const auto chave = [](const TVURaDORDAV* d) { return DataParaTextoCompacto(d->DtEmissao) + d->Numero.trimmed(); };
  Sort([&](const TVURaDORDAV* a, const TVURaDORDAV* b) {
    const int c = QString::compare(chave(a), chave(b), Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  });
}

double TVURaDORDAVs::ValorTotalAcumulado() const {
  double total = 0;
  for (int i = 0; i < Count(); ++i) total += Items(i)->Valor;
  return total;
}
