#pragma once
// URelatorioBase: what every report of the program shares on the page: the
// company page header (five centred lines beside the logo) and the title
// band (title, date and time, "Página n" with the page-count label, the
// filter line), and the print path's texts.
//
// The page header starts disabled; PreencherCabecalhoEmpresa (run at every
// report start) fills it from the company record and enables it.  The logo
// is "Imagens/logo.bmp" of the program's folder, loaded when the file
// exists; a picture that does not load raises and leaves the header
// disabled for that run.

#include "reports/URelatorio.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <vector>

struct TEmpresa;

namespace URelatorioBase {
// Element names of the base layout.
inline const QString kEmpresa = QStringLiteral("qrmEmpresa");
inline const QString kLogo = QStringLiteral("qriLogo");
inline const QString kTitulo = QStringLiteral("QRLTitulo");
inline const QString kPagina = QStringLiteral("QRSysData2");
inline const QString kNoPaginas = QStringLiteral("QRLNoPaginas");
inline const QString kFiltro = QStringLiteral("QRLabelFiltro");

// The five lines of the company header: name; street "; " number; district;
// city " - " state; telephone " / " e-mail ("; " and " / " only when the
// number or the e-mail is not empty).
QStringList LinhasEmpresa(const TEmpresa& empresa);

// Lays the page header and the title band out on the report for its
// orientation (again after a change: their own elements are replaced):
// the title, "de 000", an empty filter line.
void MontarLayoutBase(TRelatorio& relatorio, const QString& titulo);

// The page header steps: disable, load the logo from pastaPrograma +
// "Imagens/logo.bmp" when that file exists, fill the five lines, enable.
void PreencherCabecalhoEmpresa(TRelatorio& relatorio, const TEmpresa& empresa, const QString& pastaPrograma);

// The stock reports' group on a column: "Grupo:" and the value (bold);
// answers the header's child band that holds the column titles, ruled below.
TBanda& AdicionarGrupoComTitulos(TRelatorio& relatorio, const QString& campo, double alturaRodape);
// The title band's line "Situação do Produtos:" and the text lblStatus.
void AdicionarLinhaSituacao(TRelatorio& relatorio);

// A column of a list report: its bold title (named Titulo when Nome is
// given) and its field in the detail band (named NomeCampo when given);
// a column with a mask is a number, right-aligned.
struct TColunaRelatorio {
  TColunaRelatorio(QString nome, QString titulo, QString campo, double x, double largura, QString mascara = {},
                   QString nomeCampo = {})
      : Nome(std::move(nome)), Titulo(std::move(titulo)), Campo(std::move(campo)), X(x), Largura(largura),
        Mascara(std::move(mascara)), NomeCampo(std::move(nomeCampo)) {}
  QString Nome, Titulo, Campo;
  double X, Largura;
  QString Mascara;
  QString NomeCampo;
};
void AdicionarColunas(TBanda& titulos, TBanda& detalhe, const std::vector<TColunaRelatorio>& colunas);

// "de " + page count.
QString TextoNoPaginas(int paginas);
// "Erro ao Imprimir Relatório " + caption + "." + CR + cause.
QString MensagemErroImpressao(const QString& caption, const QString& causa);
inline const QString kSemDados = QStringLiteral("Não existe dados para exibir.");
inline const QString kAviso = QStringLiteral("Aviso");
}  // namespace URelatorioBase
