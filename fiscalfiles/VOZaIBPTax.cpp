#include "fiscalfiles/VOZaIBPTax.h"

#include "voza/base/VOZaUtilBytes.h"
#include "voza/base/VOZaUtilMarkup.h"
#include "voza/base/VOZaUtilNumeros.h"
#include "voza/base/VOZaUtilTexto.h"
#include "voza/base/VOZaValidador.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStringDecoder>
#include <QtCore/QUrl>

namespace {

const QString kTabelaNaoAberta = QStringLiteral("Tabela de itens ainda não foi aberta!");
constexpr int kColunasIBPT = 13;

QStringList LinhasDoTexto(const QString& texto) {
  QStringList l = QString(texto).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(QLatin1Char('\n'));
  if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
  return l;
}

// The lines of a file's bytes: UTF-8 with its byte-order mark, else the system code page.
QStringList LinhasDosBytes(const QByteArray& bytes) {
  if (bytes.startsWith("\xEF\xBB\xBF")) return LinhasDoTexto(QString::fromUtf8(bytes.mid(3)));
  return LinhasDoTexto(AnsiParaTexto(bytes));
}

QString TaxaIBPT(double v) { return FloatParaTexto(v, QLatin1Char('.')); }

void GravarExportacaoIBPT(const QString& arquivo, const QByteArray& texto, bool criarPastas) {
  if (texto.trimmed().isEmpty()) return;
  if (criarPastas) QDir().mkpath(QFileInfo(arquivo).absolutePath());
  GravarArquivoInteiro(arquivo, texto);
}

QString ValorDaResposta(const QStringList& linhas, const char* nome) {
  const QString prefixo = QLatin1String(nome) + QLatin1Char('=');
  for (const QString& l : linhas)
    if (l.trimmed().startsWith(prefixo, Qt::CaseInsensitive)) return l.trimmed().mid(prefixo.size()).trimmed();
  return {};
}

QDateTime DataDaResposta(const QStringList& linhas, const char* nome) {
  return TextoParaDataHoraDef(ValorDaResposta(linhas, nome), QDateTime(), QStringLiteral("dd/mm/yyyy"));
}

double NumeroDaResposta(const QStringList& linhas, const char* nome) {
  return TextoParaFloatDef(ValorDaResposta(linhas, nome), 0);
}

Currency MoedaDaResposta(const QStringList& linhas, const char* nome) {
  return Currency::FromDoubleHalfEven(NumeroDaResposta(linhas, nome));
}

// The values common to products and services.
void PreencherDTO(TVOZaIBPTaxRespostaDTO& d, const QStringList& l) {
  d.Codigo = ValorDaResposta(l, "Codigo");
  d.UF = ValorDaResposta(l, "UF");
  d.Descricao = ValorDaResposta(l, "Descricao");
  d.Nacional = NumeroDaResposta(l, "Nacional");
  d.Estadual = NumeroDaResposta(l, "Estadual");
  d.Municipal = NumeroDaResposta(l, "Municipal");
  d.Importado = NumeroDaResposta(l, "Importado");
  d.VigenciaInicio = DataDaResposta(l, "VigenciaInicio");
  d.VigenciaFim = DataDaResposta(l, "VigenciaFim");
  d.Chave = ValorDaResposta(l, "Chave");
  d.Versao = ValorDaResposta(l, "Versao");
  d.Fonte = ValorDaResposta(l, "Fonte");
  d.Valor = NumeroDaResposta(l, "Valor");
  d.ValorTributoNacional = MoedaDaResposta(l, "ValorTributoNacional");
  d.ValorTributoEstadual = MoedaDaResposta(l, "ValorTributoEstadual");
  d.ValorTributoMunicipal = MoedaDaResposta(l, "ValorTributoMunicipal");
  d.ValorTributoImportado = MoedaDaResposta(l, "ValorTributoImportado");
}

void ExigirHTTPS(const QString& url, const QString& o_que) {
  if (!url.trimmed().startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
    throw EVOZaIBPTax(QStringLiteral("O endereço %1 deve ser HTTPS.").arg(o_que));
}

}  // namespace

TVOZaIBPTax::TVOZaIBPTax(QObject* owner) : TVOZaHTTP(owner) {}

QStringList TVOZaIBPTax::TextosSigilosos() const {
  QStringList s = TVOZaHTTP::TextosSigilosos();
  for (const QString& t : {Token.trimmed(), CNPJEmpresa.trimmed(), SomenteNumeros(CNPJEmpresa)})
    if (!t.isEmpty()) s << t;
  return s;
}

bool TVOZaIBPTax::AbrirTabela(const QString& arquivo) {
  if (!arquivo.trimmed().isEmpty()) {
    if (!QFileInfo::exists(arquivo))
      throw EVOZaIBPTax(QStringLiteral("Arquivo informado \"%1\" não encontrando!").arg(arquivo));
    fArquivo = LinhasDosBytes(LerArquivoExterno(arquivo));
    LerTabela();
  } else if (fArquivo.isEmpty()) {
    if (URLDownload.trimmed().isEmpty())
      throw EVOZaIBPTax(QStringLiteral("URL para download da tabela IBPT não foi informada!"));
    DownloadTabela();
  }
  return !fItens.Vazia();
}

bool TVOZaIBPTax::AbrirTabela(QIODevice& conteudo) {
  fArquivo = LinhasDosBytes(LerStreamExterno(conteudo));
  return LerTabela() > 0;
}

bool TVOZaIBPTax::AbrirTabela(const QStringList* conteudo) {
  if (!conteudo) throw EVOZaIBPTaxArquivo(QStringLiteral("TStringList não pode ser vazio!"));
  fArquivo = LinhasDoTexto(conteudo->join(QStringLiteral("\r\n")));
  return LerTabela() > 0;
}

bool TVOZaIBPTax::DownloadTabela() {
  if (URLDownload.trimmed().isEmpty())
    throw EVOZaIBPTax(QStringLiteral("URL do arquivo .csv não foi informado em \"URLDownload!\""));
  ExigirHTTPS(URLDownload, QStringLiteral("da tabela IBPT"));
  HTTPGet(URLDownload);
  fArquivo = LinhasDoTexto(RespHTTP());
  LerTabela();
  return true;
}

int TVOZaIBPTax::LerTabela() {
  if (fArquivo.isEmpty()) throw EVOZaIBPTax(QStringLiteral("Arquivo de itens não foi baixado!"));
  fVersaoArquivo.clear();
  Fonte.clear();
  fChaveArquivo.clear();
  fVigenciaInicio = QDateTime();
  fVigenciaFim = QDateTime();
  fItens.Clear();
  const auto erro = [this](const QString& linha, const QString& mensagem) {
    if (OnErroImportacao) OnErroImportacao(linha, mensagem);
  };
  QStringList colunas;
  if (fArquivo.size() > 1) {
    DividirTextoAspas(fArquivo[1], colunas, QLatin1Char('"'), QLatin1Char(';'));
    if (colunas.size() == kColunasIBPT) {
      const QString formato = QStringLiteral("dd/mm/yyyy");
      fVigenciaInicio = TextoParaDataHoraDef(colunas[8], QDateTime(), formato);
      fVigenciaFim = TextoParaDataHoraDef(colunas[9], QDateTime(), formato);
      fChaveArquivo = colunas[10];
      fVersaoArquivo = colunas[11];
      Fonte = colunas[12];
    }
  }
  for (int i = 1; i < fArquivo.size(); ++i) {
    const QString& linha = fArquivo[i];
    DividirTextoAspas(linha, colunas, QLatin1Char('"'), QLatin1Char(';'));
    if (colunas.size() < 3 || colunas[2].trimmed().isEmpty()) {
      erro(linha, QStringLiteral("Linha %1: Registro inválido, registro em branco!").arg(i));
      continue;
    }
    if (colunas.size() != kColunasIBPT) {
      erro(linha, QStringLiteral("Linha %1: Registro inválido, quantidade de colunas \"%2\" diferente do esperado "
                                 "\"%3\"!")
                      .arg(i)
                      .arg(colunas.size())
                      .arg(kColunasIBPT));
      continue;
    }
    bool ok = false;
    const int tabela = colunas[2].trimmed().toInt(&ok);
    if (!ok || tabela < 0 || tabela > 2) {
      // The row is left out of the table.
      erro(linha, QStringLiteral("Linha %1: \"%2\" não é um tipo de tabela válido.").arg(i + 1).arg(colunas[2].trimmed()));
      continue;
    }
    TVOZaIBPTaxRegistro& r = fItens.New();
    r.NCM = colunas[0];
    r.Excecao = colunas[1];
    r.Tabela = TVOZaIBPTaxTabela(tabela);
    r.Descricao = colunas[3];
    r.FederalNacional = TextoParaFloatDef(colunas[4], 0);
    r.FederalImportado = TextoParaFloatDef(colunas[5], 0);
    r.Estadual = TextoParaFloatDef(colunas[6], 0);
    r.Municipal = TextoParaFloatDef(colunas[7], 0);
  }
  return fItens.Count();
}

void TVOZaIBPTax::ExigirTabela() const {
  if (fItens.Vazia()) throw EVOZaIBPTax(kTabelaNaoAberta);
}

namespace {
bool CodigoConfere(const QString& codigo, const QString& ncm, bool parcial) {
  return parcial ? ncm.trimmed().contains(codigo.trimmed())
                 : ncm.trimmed().compare(codigo.trimmed(), Qt::CaseInsensitive) == 0;
}
}  // namespace

const TVOZaIBPTaxRegistro* TVOZaIBPTax::Procurar(const QString& codigo, const QString& ex, TVOZaIBPTaxTabela tabela,
                                                 bool buscaParcial) const {
  ExigirTabela();
  for (int i = 0; i < fItens.Count(); ++i) {
    const TVOZaIBPTaxRegistro& r = fItens.Items(i);
    if (CodigoConfere(codigo, r.NCM, buscaParcial) &&
        r.Excecao.trimmed().compare(ex.trimmed(), Qt::CaseInsensitive) == 0 && r.Tabela == tabela)
      return &r;
  }
  return nullptr;
}

bool TVOZaIBPTax::Procurar(const QString& codigo, QString& ex, QString& descricao, int& tabela, double& aliqFedNac,
                           double& aliqFedImp, double& aliqEstadual, double& aliqMunicipal, bool buscaParcial) const {
  ExigirTabela();
  for (int i = 0; i < fItens.Count(); ++i) {
    const TVOZaIBPTaxRegistro& r = fItens.Items(i);
    if (!CodigoConfere(codigo, r.NCM, buscaParcial)) continue;
    ex = r.Excecao;
    descricao = r.Descricao;
    tabela = int(r.Tabela);
    aliqFedNac = r.FederalNacional;
    aliqFedImp = r.FederalImportado;
    aliqEstadual = r.Estadual;
    aliqMunicipal = r.Municipal;
    return true;
  }
  return false;
}

QString TVOZaIBPTax::TextoDelimitado(const QString& delimitador, bool quoted) const {
  const auto valor = [&](const QString& v) {
    return (quoted ? QLatin1Char('"') + QString(v).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"')
                   : v) +
           delimitador;
  };
  QString t;
  for (int i = 0; i < fItens.Count(); ++i) {
    const TVOZaIBPTaxRegistro& r = fItens.Items(i);
    t += valor(r.NCM) + valor(r.Excecao) + valor(QString::number(int(r.Tabela))) + valor(TaxaIBPT(r.FederalNacional)) +
         valor(TaxaIBPT(r.FederalImportado)) + valor(TaxaIBPT(r.Estadual)) + valor(TaxaIBPT(r.Municipal)) +
         valor(r.Descricao) + QStringLiteral("\r\n");
  }
  return t;
}

void TVOZaIBPTax::Exportar(const QString& arquivo, const QString& delimitador, bool quoted) const {
  ExigirTabela();
  GravarExportacaoIBPT(arquivo, TextoParaAnsi(TextoDelimitado(delimitador, quoted)), false);
}

void TVOZaIBPTax::Exportar(const QString& arquivo, TVOZaIBPTaxExporta tipo) const {
  ExigirTabela();
  const auto taxa4 = [](double v) { return CompletarEsquerda(FloatParaTexto(v * 100, QLatin1Char('.')), 4, QLatin1Char('0')); };
  const auto aspas = [](const QString& v) {
    return QLatin1Char('"') + QString(v).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
  };
  QString t;
  switch (tipo) {
    case TVOZaIBPTaxExporta::exTXT:
      for (int i = 0; i < fItens.Count(); ++i) {
        const TVOZaIBPTaxRegistro& r = fItens.Items(i);
        t += CompletarDireita(r.NCM, 10) + CompletarDireita(r.Excecao, 2) +
             CompletarDireita(QString::number(int(r.Tabela)), 1) + taxa4(r.FederalNacional) +
             taxa4(r.FederalImportado) + taxa4(r.Estadual) + taxa4(r.Municipal) + CompletarDireita(r.Descricao, 400) +
             QStringLiteral("\r\n");
      }
      GravarExportacaoIBPT(arquivo, TextoParaAnsi(t), false);
      return;
    case TVOZaIBPTaxExporta::exCSV:
      Exportar(arquivo, QStringLiteral(";"), true);
      return;
    case TVOZaIBPTaxExporta::exDSV:
      for (int i = 0; i < fItens.Count(); ++i) {
        const TVOZaIBPTaxRegistro& r = fItens.Items(i);
        t += QStringList{aspas(r.NCM), aspas(r.Excecao), aspas(QString::number(int(r.Tabela))),
                         aspas(TaxaIBPT(r.FederalNacional)), aspas(TaxaIBPT(r.FederalImportado)),
                         aspas(TaxaIBPT(r.Estadual)), aspas(TaxaIBPT(r.Municipal)), aspas(r.Descricao)}
                 .join(QLatin1Char(',')) +
             QStringLiteral("\r\n");
      }
      GravarExportacaoIBPT(arquivo, TextoParaAnsi(t), false);
      return;
    case TVOZaIBPTaxExporta::exXML: {
      t = QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><IBPTax>");
      for (int i = 0; i < fItens.Count(); ++i) {
        const TVOZaIBPTaxRegistro& r = fItens.Items(i);
        t += QStringLiteral("<imposto><ncm>") + EscaparXML(r.NCM) + QStringLiteral("</ncm><ex>") + EscaparXML(r.Excecao) +
             QStringLiteral("</ex><tabela>") + QString::number(int(r.Tabela)) + QStringLiteral("</tabela><aliqFedNac>") +
             TaxaIBPT(r.FederalNacional) + QStringLiteral("</aliqFedNac><aliqFedImp>") + TaxaIBPT(r.FederalImportado) +
             QStringLiteral("</aliqFedImp><aliqEst>") + TaxaIBPT(r.Estadual) + QStringLiteral("</aliqEst><aliqMun>") +
             TaxaIBPT(r.Municipal) + QStringLiteral("</aliqMun><descricao>") + EscaparXML(r.Descricao) +
             QStringLiteral("</descricao></imposto>");
      }
      t += QStringLiteral("</IBPTax>");
      // ISO-8859-1: what it cannot hold becomes "?".
      QByteArray bytes;
      bytes.reserve(t.size());
      for (QChar c : t) bytes += c.unicode() < 0x100 ? char(c.unicode()) : '?';
      GravarExportacaoIBPT(arquivo, bytes, true);
      return;
    }
    case TVOZaIBPTaxExporta::exHTML: {
      t = QStringLiteral(
          "<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">\r\n"
          "<title>Tabela Imposto no Cupom</title>\r\n<style type=\"text/css\">\r\n"
          "body { font-family: Arial; }\r\ntd { font-size: 8pt; }\r\n"
          "th { font-size: 8pt; color: #FFFFFF; background-color: #000000; }\r\n"
          "tr.cinza { background-color: #C0C0C0; }\r\n</style>\r\n</head>\r\n<body>\r\n<table>\r\n<tr>");
      for (const char* h : {"NCM", "Exceção", "Tabela", "Aliq. Federal Nacional", "Aliq. Federal Importado",
                            "Aliq. Estadual", "Aliq. Municipal", "Descrição"})
        t += QStringLiteral("<th>") + QString::fromUtf8(h) + QStringLiteral("</th>");
      t += QStringLiteral("</tr>\r\n");
      const auto taxaBR = [](double v) { return FloatParaTexto(v, QLatin1Char(',')); };
      for (int i = 0; i < fItens.Count(); ++i) {
        const TVOZaIBPTaxRegistro& r = fItens.Items(i);
        t += (i % 2 == 1 ? QStringLiteral("<tr class=\"cinza\">") : QStringLiteral("<tr>"));
        for (const QString& v : {EscaparXML(r.NCM), EscaparXML(r.Excecao), QString::number(int(r.Tabela)),
                                 taxaBR(r.FederalNacional), taxaBR(r.FederalImportado), taxaBR(r.Estadual),
                                 taxaBR(r.Municipal), EscaparXML(r.Descricao)})
          t += QStringLiteral("<td>") + v + QStringLiteral("</td>");
        t += QStringLiteral("</tr>\r\n");
      }
      t += QStringLiteral("</table>\r\n</body>\r\n</html>\r\n");
      GravarExportacaoIBPT(arquivo, TextoParaAnsi(t), true);
      return;
    }
  }
}

QStringList TVOZaIBPTax::RespostaEmLinhas(const QString& json) {
  QString t = json;
  t.remove(QLatin1Char('{')).remove(QLatin1Char('}'));
  t.replace(QStringLiteral(",\""), QStringLiteral("\n\""));
  t.remove(QLatin1Char('"'));
  t.replace(QLatin1Char(':'), QLatin1Char('='));
  return t.split(QLatin1Char('\n'));
}

void TVOZaIBPTax::ValidarAPI(const QString& codigo, const QString& faltaCodigo, const QString& uf) const {
  if (Token.trimmed().isEmpty()) throw EVOZaIBPTax(QStringLiteral("Token não foi configurado no componente VOZaIBPTax."));
  if (CNPJEmpresa.trimmed().isEmpty())
    throw EVOZaIBPTax(QStringLiteral("CNPJ não foi configurado no componente VOZaIBPTax."));
  if (!ValidarCNPJ(SomenteNumeros(CNPJEmpresa)).isEmpty())
    throw EVOZaIBPTax(QStringLiteral("CNPJ configurado é inválido."));
  if (codigo.trimmed().isEmpty()) throw EVOZaIBPTax(faltaCodigo);
  if (uf.trimmed().isEmpty()) throw EVOZaIBPTax(QStringLiteral("UF não foi informado."));
}

QString TVOZaIBPTax::ConsultarAPI(const QString& caminho, const QStringList& parametros) {
  ExigirHTTPS(URLAPI, QStringLiteral("da API do IBPT"));
  QString url = URLAPI.trimmed();
  while (url.endsWith(QLatin1Char('/'))) url.chop(1);
  url += caminho + QLatin1Char('?');
  for (int i = 0; i + 1 < parametros.size(); i += 2) {
    if (i > 0) url += QLatin1Char('&');
    url += parametros[i] + QLatin1Char('=') + AjustaParam(parametros[i + 1]);
  }
  HTTPGet(LimitarAoAnsi(url));
  return LimitarAoAnsi(RespHTTP());
}

TVOZaIBPTaxProdutoDTO TVOZaIBPTax::API_ConsultarProduto(const QString& ncm, const QString& uf, int excecao,
                                                        const QString& codigoProprio, const QString& descricaoProduto,
                                                        const QString& unidadeMedida, double valorUnitario,
                                                        const QString& gtin) {
  ValidarAPI(ncm, QStringLiteral("NCM não foi informado."), uf);
  if (excecao < 0)
    throw EVOZaIBPTax(QStringLiteral("Informe 0 quando não houver exceção ou o código da exceção."));
  QStringList p = {QStringLiteral("token"), Token, QStringLiteral("cnpj"), SomenteNumeros(CNPJEmpresa),
                   QStringLiteral("codigo"), ncm, QStringLiteral("uf"), uf, QStringLiteral("ex"),
                   QString::number(excecao), QStringLiteral("descricao"), descricaoProduto,
                   QStringLiteral("unidadeMedida"), unidadeMedida, QStringLiteral("valor"),
                   FloatParaTexto(valorUnitario, QLatin1Char('.'), QStringLiteral("0.##")), QStringLiteral("gtin"), gtin};
  if (!codigoProprio.trimmed().isEmpty()) p << QStringLiteral("codigoInterno") << codigoProprio;
  TVOZaIBPTaxProdutoDTO d;
  d.JSON = ConsultarAPI(QStringLiteral("/api/v1/produtos"), p);
  const QStringList l = RespostaEmLinhas(d.JSON);
  PreencherDTO(d, l);
  d.EX = TextoParaInteiroDef(ValorDaResposta(l, "EX"), 0);
  return d;
}

TVOZaIBPTaxServicoDTO TVOZaIBPTax::API_ConsultarServico(const QString& nbsLc116, const QString& uf,
                                                        const QString& descricaoServico, const QString& unidadeMedida,
                                                        double valorUnitario) {
  ValidarAPI(nbsLc116, QStringLiteral("Código NBS/LC-116 não foi informado."), uf);
  const QStringList p = {QStringLiteral("token"), Token, QStringLiteral("cnpj"), SomenteNumeros(CNPJEmpresa),
                         QStringLiteral("codigo"), nbsLc116, QStringLiteral("uf"), uf, QStringLiteral("descricao"),
                         descricaoServico, QStringLiteral("unidadeMedida"), unidadeMedida, QStringLiteral("valor"),
                         FloatParaTexto(valorUnitario, QLatin1Char('.'), QStringLiteral("0.##"))};
  TVOZaIBPTaxServicoDTO d;
  d.JSON = ConsultarAPI(QStringLiteral("/api/v1/servicos"), p);
  const QStringList l = RespostaEmLinhas(d.JSON);
  PreencherDTO(d, l);
  d.Tipo = ValorDaResposta(l, "Tipo");
  return d;
}
