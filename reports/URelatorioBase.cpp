/*
 * Builds the common top of a report: a page header with logo and company lines, and a title band
 * with date, page number, page count and filter text. MontarLayoutBase places these elements under
 * fixed names, and PreencherCabecalhoEmpresa finds the logo and company memo by those names, so
 * the layout must come first. The header stays disabled between the two calls. The other helpers
 * add group, status and column elements to bands, or compose short texts.
 */
#include "reports/URelatorioBase.h"

#include "core/UValidadores.h"
#include "core/uDTL.h"
#include "voza/base/Exception.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QImageReader>

namespace URelatorioBase {

// Gives six entries whatever is blank: an empty Bairro still takes its line, while an empty Numero
// or Email only drops its separator.
QStringList LinhasEmpresa(const TEmpresa& e) {
  QStringList l;
  l << e.RazaoSocial;
  l << (e.Numero.isEmpty() ? e.Logradouro : e.Logradouro + QStringLiteral("; ") + e.Numero);
  l << e.Bairro;
  l << e.Cidade + QStringLiteral(" - ") + e.UF;
  const QString tel = UValidadores::FoneImpresso(e.Tel);
  l << (e.Email.isEmpty() ? tel : tel + QStringLiteral(" / ") + e.Email);
  return l;
}

void MontarLayoutBase(TRelatorio& r, const QString& titulo) {
  // Set paper, orientation and margins before this call, because positions are fixed from this
  // width. At 190 mm the page number ends at 177 and the count starts at 177.5, so both read as
  // one phrase.
  const double w = r.LarguraUtil();
  TBanda& cab = r.CabecalhoPagina();
  cab.Nome = QStringLiteral("PageHeaderBand1");
  cab.Altura = 26.46;
  cab.Habilitada = false;
  // Keeps a repeated call from doubling the elements; references taken to the old ones become
  // invalid.
  cab.Elementos.clear();
  TElemento& logo = cab.Adicionar(TTipoElemento::teImagem, QRectF(0, 0, 47.6, 26.5));
  logo.Nome = kLogo;
  TElemento& memo = cab.Adicionar(TTipoElemento::teMemo, QRectF(49, 2, std::min(140.0, w - 49), 21.4));
  memo.Nome = kEmpresa;
  memo.Linhas = {QStringLiteral("NOME DA EMPRESA"), QStringLiteral("Logradouro - Numero"), QStringLiteral("Bairro"),
                 QStringLiteral("Cidade - UF"), QStringLiteral("email / telefone")};
  memo.Alinhamento = Qt::AlignHCenter | Qt::AlignVCenter;

  TBanda& t = r.BandaTitulo();
  t.Nome = QStringLiteral("ChildBand2");
  t.Altura = 14.29;
  t.Elementos.clear();
  TElemento& tit = t.Texto(kTitulo, QRectF(0, 0, 149.2, 8), titulo, true);
  tit.Fonte.setPointSize(16);
  TElemento& dh = t.Adicionar(TTipoElemento::teDataHora, QRectF(w - 40, 0, 40, 4.5));
  dh.Nome = QStringLiteral("QRSysData1");
  dh.Alinhamento = Qt::AlignRight | Qt::AlignVCenter;
  dh.Fonte.setPointSize(8);
  TElemento& pg = t.Adicionar(TTipoElemento::tePagina, QRectF(w - 40, 4.5, 27, 4.5), QStringLiteral("Página "));
  pg.Nome = kPagina;
  pg.Alinhamento = Qt::AlignRight | Qt::AlignVCenter;
  pg.Fonte.setPointSize(8);
  TElemento& np = t.Texto(kNoPaginas, QRectF(w - 12.5, 4.5, 12.5, 4.5), QStringLiteral("de 000"));
  np.Alinhamento = Qt::AlignRight | Qt::AlignVCenter;
  np.Fonte.setPointSize(8);
  np.SoNaPagina = true;
  t.Texto(kFiltro, QRectF(0, 9.5, std::min(187.9, w), 4.5), QString());
}

void PreencherCabecalhoEmpresa(TRelatorio& r, const TEmpresa& empresa, const QString& pastaPrograma) {
  TBanda& cab = r.CabecalhoPagina();
  // Enabled again only at the end, so a logo that exists but cannot be read leaves the band
  // disabled when the exception is thrown. A missing logo file is no error.
  cab.Habilitada = false;
  const QString logo = QDir(pastaPrograma).filePath(QStringLiteral("Imagens/logo.bmp"));
  if (QFileInfo::exists(logo)) {
    QImageReader leitor(logo);
    QImage imagem = leitor.read();
    if (imagem.isNull())
      throw Exception(QStringLiteral("Não foi possível carregar o logotipo \"%1\": %2").arg(logo, leitor.errorString()));
    if (TElemento* e = cab.Elemento(kLogo)) e->Imagem = imagem;
  }
  if (TElemento* e = cab.Elemento(kEmpresa)) e->Linhas = LinhasEmpresa(empresa);
  cab.Habilitada = true;
}

// Returns the child band for the column headings, not the group header, ready for
// AdicionarColunas.
TBanda& AdicionarGrupoComTitulos(TRelatorio& r, const QString& campo, double alturaRodape) {
  TBanda& grupo = r.AdicionarGrupo(campo, 6, alturaRodape);
  grupo.Texto(QString(), QRectF(0, 0, 15, 6), QStringLiteral("Grupo:"), true);
  grupo.Campo(campo, QRectF(16, 0, 120, 6)).Fonte.setBold(true);
  TBanda& titulos = grupo.Filho(5);
  titulos.LinhaAbaixo = true;
  return titulos;
}

void AdicionarLinhaSituacao(TRelatorio& r) {
  TBanda& situacao = r.BandaTitulo().Filho(5);
  situacao.Texto(QString(), QRectF(0, 0, 40, 5), QStringLiteral("Situação do Produtos:"), true);
  situacao.Texto(QStringLiteral("lblStatus"), QRectF(41, 0, 40, 5), QString(), true);
}

void AdicionarColunas(TBanda& titulos, TBanda& detalhe, const std::vector<TColunaRelatorio>& colunas) {
  for (const TColunaRelatorio& c : colunas) {
    // The mask alone decides the alignment: a column without one is left-aligned, one with "0.00"
    // goes right, heading and values alike.
    const Qt::Alignment al = c.Mascara.isEmpty() ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter;
    titulos.Texto(c.Nome, QRectF(c.X, 0, c.Largura, titulos.Altura), c.Titulo, true).Alinhamento = al;
    TElemento& d = detalhe.Campo(c.Campo, QRectF(c.X, 0, c.Largura, detalhe.Altura), c.Mascara, al);
    if (!c.NomeCampo.isEmpty()) d.Nome = c.NomeCampo;
  }
}

QString TextoNoPaginas(int paginas) { return QStringLiteral("de ") + QString::number(paginas); }

QString MensagemErroImpressao(const QString& caption, const QString& causa) {
  return QStringLiteral("Erro ao Imprimir Relatório ") + caption + QStringLiteral(".\r") + causa;
}

}  // namespace URelatorioBase
