// pcnInutNFe: the voiding request.
#include "dfe/nfe/pcnInutNFe.h"

#include "dfe/pcnAuxiliar.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QFile>

namespace {

const QString kNamespaceInut = QStringLiteral("http://www.portalfiscal.inf.br/nfe");
const QString kConteudoInvalidoInut = QStringLiteral("Conteúdo inválido");

// Zeros on the left up to the width; a longer number keeps its leftmost digits.
QString Numero(qint64 v, int largura) { return QString::number(v).rightJustified(largura, QLatin1Char('0'), true); }

}  // namespace

QString TinutNFe::GerarID() const {
  const int ano4 = ano < 100 ? 2000 + ano : ano;
  return QStringLiteral("ID") + Numero(cUF, 2) + QString::number(ano4).right(2) + SomenteNumeros(CNPJ) +
         Numero(modelo, 2) + Numero(serie, 3) + Numero(nNFIni, 9) + Numero(nNFFin, 9);
}

bool TinutNFe::GerarXML() {
  TGerador& g = Gerador;
  g.ArquivoFormatoXML.clear();
  g.ListaDeAlertas.clear();
  ID = GerarID();
  g.wGrupo(QStringLiteral("inutNFe xmlns=\"") + kNamespaceInut + QStringLiteral("\" versao=\"") + Versao +
           QLatin1Char('"'));
  g.wGrupo(QStringLiteral("infInut Id=\"") + ID + QLatin1Char('"'));
  if (ID.size() < 43)
    g.wAlerta(QStringLiteral("DP04"), QStringLiteral("ID"), QString(), QStringLiteral("ID de inutilização inválido"));
  g.wCampo(tcStr, QStringLiteral("DP05"), QStringLiteral("tpAmb"), 1, 1, 1, TipoAmbienteToStr(tpAmb),
           QStringLiteral("Identificação do Ambiente"));
  g.wCampo(tcStr, QStringLiteral("DP06"), QStringLiteral("xServ"), 10, 10, 1, QStringLiteral("INUTILIZAR"),
           QStringLiteral("Descrição do serviço"));
  const QString descUF = QStringLiteral("Código do UF (Unidade da Federação)");
  g.wCampo(tcInt, QStringLiteral("DP07"), QStringLiteral("cUF"), 2, 2, 1, cUF, descUF);
  if (!CodigoUFValido(cUF)) g.wAlerta(QStringLiteral("DP07"), QStringLiteral("cUF"), descUF, kConteudoInvalidoInut);
  g.wCampo(tcInt, QStringLiteral("DP08"), QStringLiteral("ano"), 2, 2, 1, ano > 2000 ? ano - 2000 : ano,
           QStringLiteral("Ano"));
  const QString cnpj = SomenteNumeros(CNPJ);
  g.wCampo(tcStr, QStringLiteral("DP09"), QStringLiteral("CNPJ"), 14, 14, 1, cnpj, QStringLiteral("CNPJ(MF)"));
  if (!CNPJValido(cnpj)) g.wAlerta(QStringLiteral("DP09"), QStringLiteral("CNPJ"), QStringLiteral("CNPJ(MF)"), kConteudoInvalidoInut);
  g.wCampo(tcInt, QStringLiteral("DP10"), QStringLiteral("mod"), 2, 2, 1, modelo, QStringLiteral("Modelo"));
  g.wCampo(tcInt, QStringLiteral("DP11"), QStringLiteral("serie"), 1, 3, 1, serie,
           QStringLiteral("Série do Documento Fiscal"));
  g.wCampo(tcInt, QStringLiteral("DP12"), QStringLiteral("nNFIni"), 1, 9, 1, nNFIni, QStringLiteral("Numero inicial"));
  g.wCampo(tcInt, QStringLiteral("DP13"), QStringLiteral("nNFFin"), 1, 9, 1, nNFFin, QStringLiteral("Numero final"));
  if (nNFFin < nNFIni)
    g.wAlerta(QStringLiteral("DP13"), QStringLiteral("nNFFin"), QStringLiteral("Numero final"),
              QStringLiteral("O numero final não pode ser menor que o inicial"));
  g.wCampo(tcStr, QStringLiteral("DP14"), QStringLiteral("xJust"), 15, 255, 1, xJust, QStringLiteral("Justificativa"));
  g.wGrupo(QStringLiteral("/infInut"));
  if (!signature.URI.isEmpty()) {
    signature.Gerador.Opcoes.IdentarXML = g.Opcoes.IdentarXML;
    signature.GerarXML();
    g.wTexto(signature.Gerador.ArquivoFormatoXML);
  }
  g.wGrupo(QStringLiteral("/inutNFe"));
  return g.ListaDeAlertas.isEmpty();
}

QString TinutNFe::ObterNomeArquivo() const { return SomenteNumeros(ID) + QStringLiteral("-ped-inu.xml"); }

bool TinutNFe::LerXML(const QString& CaminhoArquivo) {
  QFile f(CaminhoArquivo);
  if (!f.open(QIODevice::ReadOnly)) return false;
  QStringList linhas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
  for (QString& l : linhas)
    if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
  if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
  return LerXMLFromString(linhas.join(QStringLiteral("\r\n")));
}

bool TinutNFe::LerXMLFromString(const QString& AXML) {
  TLeitor& l = Leitor;
  l.Arquivo = AXML;
  l.Grupo = AXML;
  bool ok = false;
  try {
    if (!l.rExtrai(1, QStringLiteral("infInut")).isEmpty()) {
      ID = l.rAtributo(QStringLiteral("Id=")).toString();
      tpAmb = StrToTipoAmbiente(ok, l.rCampo(tcStr, QStringLiteral("tpAmb")).toString());
      cUF = l.rCampo(tcInt, QStringLiteral("cUF")).toInt();
      ano = l.rCampo(tcInt, QStringLiteral("ano")).toInt();
      CNPJ = l.rCampo(tcStr, QStringLiteral("CNPJ")).toString();
      modelo = l.rCampo(tcInt, QStringLiteral("mod")).toInt();
      serie = l.rCampo(tcInt, QStringLiteral("serie")).toInt();
      nNFIni = l.rCampo(tcInt, QStringLiteral("nNFIni")).toInt();
      nNFFin = l.rCampo(tcInt, QStringLiteral("nNFFin")).toInt();
      xJust = l.rCampo(tcStr, QStringLiteral("xJust")).toString();
    }
    l.Grupo = AXML;
    if (!l.rExtrai(1, QStringLiteral("inutNFe")).isEmpty())
      Versao = l.rAtributo(QStringLiteral("versao=")).toString();
    if (!l.rExtrai(1, QStringLiteral("Signature")).isEmpty()) signature.LerValores(l);
  } catch (const std::exception&) {
    return false;
  }
  TRetInutNFe ret;
  ret.Leitor.Arquivo = AXML;
  const bool lido = ret.LerXml();
  if (ID.isEmpty()) {
    ID = ret.Id;
    tpAmb = ret.tpAmb;
  }
  TRetInutNFe& r = RetInutNFe;
  r.Id = ret.Id;
  r.tpAmb = ret.tpAmb;
  r.verAplic = ret.verAplic;
  r.cStat = ret.cStat;
  r.xMotivo = ret.xMotivo;
  r.cUF = ret.cUF;
  r.xJust = ret.xJust;
  r.ano = ret.ano;
  r.CNPJ = ret.CNPJ;
  r.Modelo = ret.Modelo;
  r.Serie = ret.Serie;
  r.nNFIni = ret.nNFIni;
  r.nNFFin = ret.nNFFin;
  r.dhRecbto = ret.dhRecbto;
  r.nProt = ret.nProt;
  r.versao = ret.versao;
  return lido;
}
