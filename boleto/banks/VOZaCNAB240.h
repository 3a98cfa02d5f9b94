#pragma once
// What the CNAB 240 layouts of several banks do alike: build a title's
// segments, read FEBRABAN's segment T values and take the beneficiary's
// account from a header.

#include "boleto/engine/VOZaCNAB.h"

namespace VOZaCNAB240 {

// The segments of one title built in turn, numbered from Sequencia + 1, as
// one text (CR LF between them); Sequencia moves past them only once they
// are all built, so a segment refused leaves the numbering as it was.
QString MontarSegmentos(const std::vector<const VOZaCNAB::TRegistro*>& Segmentos, VOZaCNAB::TContexto& Contexto,
                        int& Sequencia);
// FEBRABAN's segment T of a return after the nosso número, which each bank
// places itself: portfolio (58), document number (59-73, as it stands), due
// date, value, SeuNumero (106-130, as it stands) and the bank's charge
// (199-213).
const std::vector<VOZaCNAB::TCampoLeitura>& SegmentoTFebraban();
// The beneficiary's agency, its digit, account and its digit, trimmed, from
// the 19 positions of a header that start at De.
void LerConta240(TVOZaCedente& Cedente, const VOZaCNAB::TLinhaRetorno& Linha, int De);

// The titles of a return: on each detail line whose character 8 is "3", a
// segment T (character 14) creates a title in the component, read by LerT;
// the first segment U after it is read by LerU into that title; any other
// segment, and a U before any T, are skipped; a second U after the same T
// refuses the file (VOZaCNAB::TSegmentoT).
void PercorrerSegmentosTU(TVOZaBoleto& Boleto, const QStringList& Linhas,
                          const std::function<void(TVOZaTitulo&, const VOZaCNAB::TLinhaRetorno&)>& LerT,
                          const std::function<void(TVOZaTitulo&, const VOZaCNAB::TLinhaRetorno&)>& LerU);
// The five motive codes of a segment T (214-223): each one not blank is
// added to the title with the bank's text for the title's occurrence.
void LerMotivosSegmentoT(TVOZaBancoClass& Banco, TVOZaTitulo& Titulo, const VOZaCNAB::TLinhaRetorno& Linha);
}  // namespace VOZaCNAB240
