/*
 * Lays out and previews the RPS of a service, one detail band for each item that is not cancelled.
 * The constructor prepares the SELECT and a band full of empty value boxes; Execute adds the
 * service key and the optional item list, loads the rows and has the report prepared and shown.
 * DetalheAntesDeImprimir, hooked to the band, copies the current row and the company data into the
 * boxes. It finds them by name, so the names in the layout and in the filling code must agree.
 * fID, and fItens if wanted, must be set before Execute.
 */
#include "documents/forms/UrptNfse.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "documents/forms/UServicosComum.h"
#include "reports/URelatorioBase.h"
#include "reports/forms/base/UPreviewRelatorio.h"
#include "voza/base/Exception.h"

#include <QtGui/QGuiApplication>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

#include <optional>

namespace {

// Used for all the numbers on the page, quantity and rate included, so they all show two decimals.
const QString kMascaraRps = QStringLiteral("#,##0.00");

// The hourglass until the end of the scope.
struct TEsperaRps {
  // Override cursors form a stack in the application, so this push needs exactly one matching pop.
  // The destructor makes it even when an exception leaves the scope.
  TEsperaRps() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TEsperaRps() { QGuiApplication::restoreOverrideCursor(); }
  // A copy would pop the cursor a second time when destroyed.
  TEsperaRps(const TEsperaRps&) = delete;
  TEsperaRps& operator=(const TEsperaRps&) = delete;
};

// Every box: its heading (framed, small, at the top) and its value below.
void CaixaRps(TBanda& b, const QString& nome, const QString& rotulo, double x, double y, double w, double h = 10) {
  // The heading is named "lb" plus nome and the value "vl" plus nome. The value starts empty and
  // is found again by that second name when the band is filled.
  TElemento& r = b.Texto(QStringLiteral("lb") + nome, QRectF(x, y, w, h), rotulo);
  r.Moldura = true;
  r.Fonte = QFont(QStringLiteral("Arial"), 6);
  r.Alinhamento = Qt::AlignLeft | Qt::AlignTop;
  // With the default height of 10 the value starts 3.5 below the top and is 6 high, ending 0.5
  // above the frame; 1 is left free at each side.
  TElemento& v = b.Texto(QStringLiteral("vl") + nome, QRectF(x + 1, y + 3.5, w - 2, h - 4), QString());
  v.Fonte = QFont(QStringLiteral("Arial"), 9);
  v.Alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
}

// A title is 6 high, so the boxes of its section start at y + 6: the title at 32 is followed by
// boxes at 38. Moving a section means changing both numbers.
void TituloSecaoRps(TBanda& b, const QString& nome, const QString& texto, double y, double largura) {
  TElemento& t = b.Texto(nome, QRectF(0, y, largura, 6), texto, true);
  t.Moldura = true;
  t.Fonte = QFont(QStringLiteral("Arial"), 9, QFont::Bold);
  t.Alinhamento = Qt::AlignHCenter | Qt::AlignVCenter;
}

// The twelve boxes of a person, four rows of three.
void PessoaRps(TBanda& b, const QString& prefixo, double y, double largura) {
  // The prefix keeps the two people apart: "Pres" and "Nome" give the value box vlPresNome, "Toma"
  // and "Nome" give vlTomaNome. An entry added here also needs a new loop limit and a line in the
  // code that fills the boxes.
  const char* const campos[][2] = {{"Nome", " Nome/Razão Social"}, {"Fantasia", " Nome Fantasia"},
                                   {"Endereco", " Endereço"},      {"Bairro", " Bairro"},
                                   {"Cep", " CEP"},                {"CpfCnpj", " CPF/CNPJ"},
                                   {"Im", " Insc. Municipio"},     {"Complemento", " Complem."},
                                   {"Municipio", " Município"},    {"Uf", " UF"},
                                   {"Telefone", " Telefone"},      {"Email", " Email"}};
  const double w = largura / 3;
  // Filled row by row: entry 7 (Complemento) falls in column 7 % 3 = 1 and row 7 / 3 = 2, at x = w
  // and y + 20. The four rows take 40, so the block at 38 ends at 78, 2 above the next title.
  for (int i = 0; i < 12; ++i)
    CaixaRps(b, prefixo + QLatin1String(campos[i][0]), QString::fromUtf8(campos[i][1]), (i % 3) * w, y + (i / 3) * 10, w);
}

}  // namespace

// Each entry is one paragraph of the notices, indented by its leading blanks. Breaks inside a
// paragraph are left to the word wrap set on the memo.
QStringList TrptNfse::Avisos() {
  return {QString::fromUtf8("     Este documento não substitui a NFS-e e deverá ser substituído por NFS-e até o "
                            "7°(sétimo) dia subsequente ao de sua emissão, conforme §2°, art. 10 do Decreto n° "
                            "1.576/2014."),
          QString::fromUtf8("     O RPS deve ser emitido em 2 (duas) vias, sendo a 1ª(primeira) entregue ao tomador "
                            "de serviço, ficando a 2ª(segunda) em poder do emitente. A não conversão do RPS em NFS-e "
                            "equipara-se a não emissão da Nota Fiscal de Serviço e sua conversão fora do prazo, "
                            "sujeitará o prestador de serviços às penalidades previstas na legislação em vigor.")};
}

TrptNfse::TrptNfse(QSqlDatabase conexao, QWidget* owner) : QWidget(owner), fConexao(std::move(conexao)) {
  setObjectName(QStringLiteral("rptNfse"));
  setWindowTitle(QStringLiteral("RPS"));
  // Hidden explicitly, so that showing the owner does not bring up this widget too; the user sees
  // the report through the preview.
  setVisible(false);
  // The left joins keep an item whose product, person or city is not found; its text boxes are
  // then blank. cidades is joined twice, cs for the place of the service and ct for the customer's
  // city, and the aliases keep the two addresses apart. The text must end inside the WHERE clause,
  // because Execute appends further AND conditions.
  sSQL = QStringList{
      QStringLiteral("SELECT i.idServico, i.idItem, i.idProduto, i.valUn, i.qtde, i.bcISS, i.aliquotaISS, i.vISS,"),
      QStringLiteral("  i.numRps, i.codVerRps, i.deducoes, (i.descCondicional + i.descIncondicional) AS descontos,"),
      QStringLiteral("  i.retencoesFederais, i.outrasRetencoes, i.vTotal, i.vPIS, i.vCOFINS, i.vIRRF, i.vINSS, i.vCSLL,"),
      QStringLiteral("  pr.nome, s.idPessoa, s.dtEmissao, cs.uf AS ServUf, cs.cidade AS ServCidade,"),
      QStringLiteral("  s.bairro AS ServBairro, s.logradouro AS ServLogradouro, s.numero AS ServNumero,"),
      QStringLiteral("  p.razaoSocial, p.nomeFantasia, p.cpfCnpj, p.im, p.bairro AS TomaBairro,"),
      QStringLiteral("  p.logradouro AS TomaLogradouro, p.numero AS TomaNumero, p.complemento AS TomaComplemento,"),
      QStringLiteral("  p.cep, p.tel, p.email, ct.uf AS TomaUf, ct.cidade AS TomaCidade"),
      QStringLiteral("FROM servicos_itens AS i"),
      QStringLiteral("  INNER JOIN servicos AS s ON (s.idServico = i.idServico)"),
      QStringLiteral("  LEFT JOIN produtos AS pr ON (pr.idProduto = i.idProduto)"),
      QStringLiteral("  LEFT JOIN cidades AS cs ON (cs.codCidade = s.codcidade)"),
      QStringLiteral("  LEFT JOIN pessoas AS p ON (p.idPessoa = s.idPessoa)"),
      QStringLiteral("  LEFT JOIN cidades AS ct ON (ct.codCidade = p.codCidade)"),
      QStringLiteral("WHERE i.cancelado = 'N' AND s.cancelado = 'N'")};

  QuickRep.Titulo = QStringLiteral("RPS");
  QuickRep.Carta = true;
  QuickRep.Margem = 10;
  // With no height in the page header and the title band, the y positions below count from the top
  // of the printable area.
  QuickRep.CabecalhoPagina().Altura = 0;
  QuickRep.BandaTitulo().Altura = 0;
  const double L = QuickRep.LarguraUtil();
  TBanda& d = QuickRep.Detalhe();
  // The lowest element, the notices, ends at 206 + 40 = 246 and so fits in the band. A section
  // added below it needs a greater height.
  d.Altura = 250;
  d.NovaPagina = true;
  // The band passed in is not needed, since the boxes are looked up by name through the report.
  d.AntesDeImprimir = [this](TBanda&) { DetalheAntesDeImprimir(); };

  // Top: the picture box, the title lines and the three boxes of the number.
  d.Texto(QStringLiteral("qriLogo"), QRectF(0, 0, 35, 30), QString()).Moldura = true;
  // The title lines start at 36, just right of the picture box, and end at L - 52, leaving 2
  // before the number boxes at L - 50.
  TElemento& prefeitura =
      d.Texto(QStringLiteral("lbPrefeitura"), QRectF(36, 3, L - 36 - 52, 8), QStringLiteral("PREFEITURA MUNICIPAL DE VEMTOR"));
  prefeitura.Fonte = QFont(QStringLiteral("Arial"), 13, QFont::Bold);
  TElemento& secretaria =
      d.Texto(QStringLiteral("lbSecretaria"), QRectF(36, 12, L - 36 - 52, 6), QString::fromUtf8("SECRETARIA DA GESTÃO"));
  TElemento& recibo = d.Texto(QStringLiteral("lbRecibo"), QRectF(36, 19, L - 36 - 52, 6),
                              QString::fromUtf8("Recipo Provisório de Serviço - RPS"));
  // These references are used after more elements have been added, which relies on the band
  // keeping its elements in place as it grows.
  for (TElemento* e : {&prefeitura, &secretaria, &recibo}) e->Alinhamento = Qt::AlignHCenter | Qt::AlignVCenter;
  // Three boxes of 10 one under the other match the height of 30 of the picture box.
  CaixaRps(d, QStringLiteral("NumeroRps"), QString::fromUtf8("NÚMERO DO RPS"), L - 50, 0, 50);
  CaixaRps(d, QStringLiteral("DataServico"), QString::fromUtf8("DATA DO SERVIÇO"), L - 50, 10, 50);
  CaixaRps(d, QStringLiteral("CodVerificacao"), QString::fromUtf8("CÓDIGO DE VERIFICAÇÃO"), L - 50, 20, 50);

  TituloSecaoRps(d, QStringLiteral("lbPrestador"), QStringLiteral("DADOS DO PRESTADOR"), 32, L);
  PessoaRps(d, QStringLiteral("Pres"), 38, L);
  TituloSecaoRps(d, QStringLiteral("lbTomador"), QStringLiteral("DADOS DO TOMADOR"), 80, L);
  PessoaRps(d, QStringLiteral("Toma"), 86, L);

  TituloSecaoRps(d, QStringLiteral("lbServico"), QString::fromUtf8("DADOS DO SERVIÇO"), 128, L);
  // The widths must add up to L: here L - 96 plus three boxes of 32, and in the place of service L
  // - 80 plus 55 plus 25.
  CaixaRps(d, QStringLiteral("Descricao"), QString::fromUtf8(" Descrição"), 0, 134, L - 96);
  CaixaRps(d, QStringLiteral("Quantidade"), QStringLiteral("Quantidade"), L - 96, 134, 32);
  CaixaRps(d, QStringLiteral("ValorUnitario"), QString::fromUtf8("Valor Unitário"), L - 64, 134, 32);
  CaixaRps(d, QStringLiteral("ValorTotal"), QStringLiteral("Valor Total"), L - 32, 134, 32);

  TituloSecaoRps(d, QStringLiteral("lbLocal"), QString::fromUtf8("LOCAL DA PRESTAÇÃO DO SERVIÇO"), 146, L);
  CaixaRps(d, QStringLiteral("LocalEndereco"), QString::fromUtf8(" Endereço"), 0, 152, L - 80);
  CaixaRps(d, QStringLiteral("LocalMunicipio"), QString::fromUtf8(" Município"), L - 80, 152, 55);
  CaixaRps(d, QStringLiteral("LocalUf"), QStringLiteral(" UF"), L - 25, 152, 25);

  // Both rows of five share this width, so the federal taxes line up under the calculation boxes.
  const double w5 = L / 5;
  TituloSecaoRps(d, QStringLiteral("lbCalculos"), QStringLiteral("CÁLCULOS DA NOTA"), 164, L);
  const char* const calculos[][2] = {{"BaseCalculo", " Báse de Cálculo (R$)"}, {"Aliquota", "Aliquota (%)"},
                                     {"Deducoes", "Deduções (R$)"},            {"Descontos", "Descontos (R$)"},
                                     {"ValorIss", "Valor do ISS (R$)"}};
  for (int i = 0; i < 5; ++i)
    CaixaRps(d, QLatin1String(calculos[i][0]), QString::fromUtf8(calculos[i][1]), i * w5, 170, w5);
  TituloSecaoRps(d, QStringLiteral("lbFederais"), QStringLiteral("TRIBUTOS FEDERAIS"), 182, L);
  const char* const federais[][2] = {{"Pis", "PIS (R$)"}, {"Cofins", "COFINS (R$)"}, {"Irrf", "IRRF (R$)"},
                                     {"Inss", "INSS (R$)"}, {"Csll", "CSLL (R$)"}};
  for (int i = 0; i < 5; ++i)
    CaixaRps(d, QLatin1String(federais[i][0]), QString::fromUtf8(federais[i][1]), i * w5, 188, w5);

  TituloSecaoRps(d, QStringLiteral("lbAvisos"), QStringLiteral("AVISOS"), 200, L);
  TElemento& avisos = d.Adicionar(TTipoElemento::teMemo, QRectF(0, 206, L, 40));
  avisos.Nome = QStringLiteral("mmAvisos");
  avisos.Linhas = Avisos();
  avisos.Moldura = true;
  avisos.Fonte = QFont(QStringLiteral("Arial"), 9);
  // The alignment flags and TextWordWrap belong to different Qt enums, so they are joined as
  // integers to travel in the one alignment value.
  avisos.Alinhamento = Qt::Alignment::fromInt(int(Qt::AlignLeft | Qt::AlignTop) | Qt::TextWordWrap);
}

// The same boxes serve each item in turn, so each value must be written every time, even when
// empty; one left out would keep the text of the previous item.
void TrptNfse::DetalheAntesDeImprimir() {
  // A name without a matching element is skipped silently, so a misspelt one shows only as a box
  // that is not filled.
  auto por = [this](const char* nome, const QString& v) {
    if (TElemento* e = QuickRep.Elemento(QStringLiteral("vl") + QLatin1String(nome))) e->Texto = v;
  };
  // NULL becomes empty text, which also clears what the previous item left in the box.
  auto campo = [this](const char* c) {
    const QVariant v = QuickRep.Valor(QString::fromLatin1(c));
    return v.isNull() ? QString() : v.toString();
  };
  auto valor = [this](const char* c) {
    return FormatarMascara(MoedaDoBanco(QuickRep.Valor(QString::fromLatin1(c))).ToDouble(), kMascaraRps);
  };
  por("NumeroRps", campo("numRps"));
  // A missing date converts to an invalid QDate, whose text is empty, so the box stays blank.
  por("DataServico", QuickRep.Valor(QStringLiteral("dtEmissao")).toDate().toString(QStringLiteral("dd/MM/yyyy")));
  por("CodVerificacao", campo("codVerRps"));
  // The provider comes from the company data in memory, not from the row, and is therefore the
  // same on every RPS of the run.
  const TEmpresa& e = Empresa;
  const std::pair<const char*, QString> prestador[] = {
      {"PresNome", e.RazaoSocial},  {"PresFantasia", e.NomeFantasia}, {"PresEndereco", e.Logradouro},
      {"PresBairro", e.Bairro},     {"PresCep", e.CEP},               {"PresCpfCnpj", e.CNPJ},
      {"PresIm", e.IM},             {"PresComplemento", e.Complemento}, {"PresMunicipio", e.Cidade},
      {"PresUf", e.UF},             {"PresTelefone", e.Tel},          {"PresEmail", e.Email}};
  for (const auto& [n, v] : prestador) por(n, v);
  // Each pair is the box name without "vl", then the column or alias of the SELECT. Renaming an
  // alias there must be repeated here.
  const char* const tomador[][2] = {{"TomaNome", "razaoSocial"},        {"TomaFantasia", "nomeFantasia"},
                                    {"TomaEndereco", "TomaLogradouro"}, {"TomaBairro", "TomaBairro"},
                                    {"TomaCep", "cep"},                 {"TomaCpfCnpj", "cpfCnpj"},
                                    {"TomaIm", "im"},                   {"TomaComplemento", "TomaComplemento"},
                                    {"TomaMunicipio", "TomaCidade"},    {"TomaUf", "TomaUf"},
                                    {"TomaTelefone", "tel"},            {"TomaEmail", "email"}};
  for (const auto& t : tomador) por(t[0], campo(t[1]));
  por("Descricao", campo("nome"));
  por("Quantidade", valor("qtde"));
  por("ValorUnitario", valor("valUn"));
  por("ValorTotal", valor("vTotal"));
  // The place is the address recorded on the service itself, which can differ from the customer's
  // address above.
  por("LocalEndereco", campo("ServLogradouro") + QStringLiteral(", ") + campo("ServNumero") + QStringLiteral(", ") +
                           campo("ServBairro"));
  por("LocalMunicipio", campo("ServCidade"));
  por("LocalUf", campo("ServUf"));
  const char* const valores[][2] = {{"BaseCalculo", "bcISS"}, {"Aliquota", "aliquotaISS"}, {"Deducoes", "deducoes"},
                                    {"Descontos", "descontos"}, {"ValorIss", "vISS"},     {"Pis", "vPIS"},
                                    {"Cofins", "vCOFINS"},      {"Irrf", "vIRRF"},        {"Inss", "vINSS"},
                                    {"Csll", "vCSLL"}};
  for (const auto& v : valores) por(v[0], valor(v[1]));
}

void TrptNfse::Execute() {
  // Held in an optional so that the hourglass can end early, before a message or the preview waits
  // for the user.
  std::optional<TEsperaRps> espera(std::in_place);
  QString sql = sSQL.join(QLatin1Char('\n'));
  QVariantList valores;
  // The additions go to a local copy; sSQL stays as built, so a second Execute does not pile up
  // conditions.
  sql += QStringLiteral("\n  AND s.idServico = ?");
  // Empty or non-numeric text converts to 0, and the query then looks for service 0.
  valores << fID.trimmed().toLongLong();
  // An empty list means all the items of the service. Two items give "IN (?,?)", with the service
  // key bound first and the items after it; the values must be added in the order of their marks.
  if (!fItens.isEmpty()) {
    QStringList marcas;
    for (const QString& i : fItens) {
      marcas << QStringLiteral("?");
      valores << i.trimmed().toLongLong();
    }
    sql += QStringLiteral("\n  AND i.idItem IN (") + marcas.join(QLatin1Char(',')) + QLatin1Char(')');
  }
  sql += QStringLiteral("\nORDER BY i.idItem");
  TDadosRelatorio dados = TelasServicos::Dados(fConexao, sql, valores);
  // Also reached when the service or all the chosen items are cancelled, since the WHERE clause
  // leaves them out.
  if (dados.Vazio()) {
    espera.reset();
    Mensagem(URelatorioBase::kSemDados, URelatorioBase::kAviso, MB::OK | MB::ICONWARNING);
    return;
  }
  // The rows must be in the report before Preparar, because the band callback reads its fields
  // through QuickRep.
  QuickRep.Dados = std::move(dados);
  QuickRep.Preparar();
  espera.reset();
  // This widget is hidden, so the preview is given the owner as parent where there is one.
  MostrarPreview(QuickRep, parentWidget() ? parentWidget() : this, true);
}
