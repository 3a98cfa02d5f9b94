// pcnConsCad: the taxpayer registry query and its answer.
#include "dfe/nfe/pcnConsCad.h"

#include <exception>

namespace {

const QString kNamespaceConsCad = QStringLiteral("http://www.portalfiscal.inf.br/nfe");

// A number of the answer left-padded with zeros to its width (empty stays empty).
QString Completar(const QString& v, int largura) {
  const QString t = v.trimmed();
  return t.isEmpty() || t.size() >= largura ? t : t.rightJustified(largura, QLatin1Char('0'));
}

}  // namespace

bool TConsCad::GerarXML() {
  TGerador& g = Gerador;
  g.ArquivoFormatoXML.clear();
  g.ListaDeAlertas.clear();
  g.wGrupo(QStringLiteral("ConsCad xmlns=\"") + kNamespaceConsCad + QStringLiteral("\" versao=\"") + Versao +
           QLatin1Char('"'));
  g.wGrupo(QStringLiteral("infCons"));
  g.wCampo(tcStr, QStringLiteral("GP04"), QStringLiteral("xServ"), 8, 8, 1, QStringLiteral("CONS-CAD"),
           QStringLiteral("Descrição do serviço"));
  g.wCampo(tcStr, QStringLiteral("GP05"), QStringLiteral("UF"), 2, 2, 1, UF, QStringLiteral("Sigla da UF"));
  if (!IE.isEmpty())
    g.wCampo(tcStr, QStringLiteral("GP06"), QStringLiteral("IE"), 2, 14, 1, IE, QStringLiteral("Inscrição Estadual"));
  else if (!CNPJ.isEmpty())
    g.wCampoCNPJCPF(QStringLiteral("GP07"), QStringLiteral("GP07"), CNPJ);
  else if (!CPF.isEmpty())
    g.wCampoCNPJCPF(QStringLiteral("GP08"), QStringLiteral("GP08"), CPF);
  g.wGrupo(QStringLiteral("/infCons"));
  g.wGrupo(QStringLiteral("/ConsCad"));
  return g.ListaDeAlertas.isEmpty();
}

bool TRetConsCad::LerXML() {
  try {
    TLeitor& l = Leitor;
    l.Grupo = l.Arquivo;
    versao = l.rAtributo(QStringLiteral("versao=")).toString();
    if (l.rExtrai(1, QStringLiteral("infCons")).isEmpty()) return false;
    CNPJ = Completar(l.rCampo(tcStr, QStringLiteral("CNPJ"), QStringLiteral("infCad")).toString(), 14);
    CPF = Completar(l.rCampo(tcStr, QStringLiteral("CPF"), QStringLiteral("infCad")).toString(), 11);
    verAplic = l.rCampo(tcStr, QStringLiteral("verAplic")).toString();
    cStat = l.rCampo(tcInt, QStringLiteral("cStat")).toInt();
    xMotivo = l.rCampo(tcStr, QStringLiteral("xMotivo")).toString();
    UF = l.rCampo(tcStr, QStringLiteral("UF"), QStringLiteral("infCad")).toString();
    IE = l.rCampo(tcStr, QStringLiteral("IE"), QStringLiteral("infCad")).toString();
    dhCons = l.rCampo(tcDatHor, QStringLiteral("dhCons")).toDateTime();
    cUF = l.rCampo(tcInt, QStringLiteral("cUF")).toInt();
    for (int n = 1;; ++n) {
      if (l.rExtrai(2, QStringLiteral("infCad"), QString(), n).isEmpty()) break;
      TInfCadCollectionItem& i = InfCad.New();
      i.CNPJ = Completar(l.rCampo(tcStr, QStringLiteral("CNPJ")).toString(), 14);
      i.CPF = Completar(l.rCampo(tcStr, QStringLiteral("CPF")).toString(), 11);
      i.IE = l.rCampo(tcStr, QStringLiteral("IE")).toString();
      i.UF = l.rCampo(tcStr, QStringLiteral("UF")).toString();
      i.cSit = l.rCampo(tcInt, QStringLiteral("cSit")).toInt();
      i.indCredNFe = l.rCampo(tcInt, QStringLiteral("indCredNFe")).toInt();
      i.indCredCTe = l.rCampo(tcInt, QStringLiteral("indCredCTe")).toInt();
      i.xNome = l.rCampo(tcStr, QStringLiteral("xNome")).toString();
      i.xFant = l.rCampo(tcStr, QStringLiteral("xFant")).toString();
      i.xRegApur = l.rCampo(tcStr, QStringLiteral("xRegApur")).toString();
      i.CNAE = l.rCampo(tcInt, QStringLiteral("CNAE")).toInt();
      i.dIniAtiv = QDateTime(l.rCampo(tcDat, QStringLiteral("dIniAtiv")).toDate(), QTime());
      i.dUltSit = QDateTime(l.rCampo(tcDat, QStringLiteral("dUltSit")).toDate(), QTime());
      i.dBaixa = QDateTime(l.rCampo(tcDat, QStringLiteral("dBaixa")).toDate(), QTime());
      i.IEUnica = l.rCampo(tcStr, QStringLiteral("IEUnica")).toString();
      i.IEAtual = l.rCampo(tcStr, QStringLiteral("IEAtual")).toString();
      i.xLgr = l.rCampo(tcStr, QStringLiteral("xLgr")).toString();
      i.nro = l.rCampo(tcStr, QStringLiteral("nro")).toString();
      i.xCpl = l.rCampo(tcStr, QStringLiteral("xCpl")).toString();
      i.xBairro = l.rCampo(tcStr, QStringLiteral("xBairro")).toString();
      i.cMun = l.rCampo(tcInt, QStringLiteral("cMun")).toInt();
      i.xMun = l.rCampo(tcStr, QStringLiteral("xMun")).toString();
      i.CEP = l.rCampo(tcInt, QStringLiteral("CEP")).toInt();
    }
    if (InfCad.Count() == 0) InfCad.New();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}
