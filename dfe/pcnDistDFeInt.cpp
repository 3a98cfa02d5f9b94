// pcnDistDFeInt: the DF-e distribution request.
#include "dfe/pcnDistDFeInt.h"

#include "dfe/pcnAuxiliar.h"

#include <QtCore/QDateTime>

// Keeps only what differs between services; the public fields are filled in by the caller before
// GerarXML.
TDistDFeInt::TDistDFeInt(const QString& AVersao, const QString& ANameSpace, const QString& AtagGrupoMsg,
                         const QString& AtagconsChDFe, const QString& AtagchDFe, bool AGerarcUFAutor)
    : fVersao(AVersao),
      fNameSpace(ANameSpace),
      ftagGrupoMsg(AtagGrupoMsg),
      ftagconsChDFe(AtagconsChDFe),
      ftagchDFe(AtagchDFe),
      fGerarcUFAutor(AGerarcUFAutor) {}

// Works on the digits as text, so no length can overflow: "123" becomes "000000000000123". Empty
// text, "-5" and "12a" all become fifteen zeros.
QString TDistDFeInt::FormatarNSU(const QString& Valor) {
  const QString t = Valor.trimmed();
  bool numero = !t.isEmpty();
  for (QChar c : t)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) numero = false;
  if (!numero) return QString(15, QLatin1Char('0'));
  return t.size() >= 15 ? t.right(15) : t.rightJustified(15, QLatin1Char('0'));
}

bool TDistDFeInt::GerarXML() {
  TGerador& g = Gerador;
  // Clearing both lets the same object write again without repeating the earlier message or
  // failing on its alerts.
  g.ArquivoFormatoXML.clear();
  g.ListaDeAlertas.clear();
  if (!ftagGrupoMsg.isEmpty()) g.wGrupo(ftagGrupoMsg);
  // The attributes travel inside the group name and are written as given, so the closing call
  // below uses the bare name.
  g.wGrupo(QStringLiteral("distDFeInt ") + fNameSpace + QStringLiteral(" versao=\"") + fVersao + QLatin1Char('"'));
  g.wCampo(tcStr, QStringLiteral("A03"), QStringLiteral("tpAmb"), 1, 1, 1, TipoAmbienteToStr(tpAmb),
           QStringLiteral("Identificação do Ambiente"));
  if (fGerarcUFAutor)
    g.wCampo(tcInt, QStringLiteral("A04"), QStringLiteral("cUFAutor"), 2, 2, 0, cUFAutor, QStringLiteral("Sigla da UF"));
  g.wCampoCNPJCPF(QStringLiteral("A05"), QStringLiteral("A06"), CNPJCPF);
  if (!NSU.isEmpty()) {
    g.wGrupo(QStringLiteral("consNSU"));
    g.wCampo(tcStr, QStringLiteral("A10"), QStringLiteral("NSU"), 1, 15, 1, FormatarNSU(NSU),
             QStringLiteral("NSU específico"));
    g.wGrupo(QStringLiteral("/consNSU"));
  } else if (!Chave.isEmpty()) {
    g.wGrupo(ftagconsChDFe);
    g.wCampo(tcStr, QStringLiteral("A12"), ftagchDFe, 44, 44, 1, Chave, QStringLiteral("Chave do DFe"));
    // wCampo checks only the length of the key; this adds an alert for a key that fails
    // validation, which is still written.
    if (!ChaveAcessoValida(Chave))
      g.wAlerta(QStringLiteral("A12"), ftagchDFe, QStringLiteral("Chave do DFe"), QStringLiteral("Chave do DFe inválida"));
    g.wGrupo(QLatin1Char('/') + ftagconsChDFe);
  } else {
    g.wGrupo(QStringLiteral("distNSU"));
    // An empty ultNSU is written as fifteen zeros, so this required field is never reported as
    // missing.
    g.wCampo(tcStr, QStringLiteral("A08"), QStringLiteral("ultNSU"), 1, 15, 1, FormatarNSU(ultNSU),
             QStringLiteral("Último NSU recebido pela Empresa"));
    g.wGrupo(QStringLiteral("/distNSU"));
  }
  g.wGrupo(QStringLiteral("/distDFeInt"));
  if (!ftagGrupoMsg.isEmpty()) g.wGrupo(QLatin1Char('/') + ftagGrupoMsg);
  return g.ListaDeAlertas.isEmpty();
}

// Reads the machine's local clock, so the name changes between calls; keep the result if it is
// needed twice.
QString TDistDFeInt::ObterNomeArquivo() const {
  return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral("-con-dist-dfe.xml");
}
