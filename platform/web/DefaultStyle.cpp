/*
 * Holds the built-in style sheet as one CSS text compiled into the program. It gives elements
 * their display type, margins, fonts, list markers and form control looks, so markup without any
 * style of its own still lays out as blocks, tables and lists.
 */
#include "platform/web/DefaultStyle.h"

namespace web {

// Returns a string literal: the pointer stays valid for the whole run, and the caller must not
// free it or write to it.
const char* defaultStyleSheet() {
  // Everything between the delimiters is CSS, so notes in there must use CSS comment syntax. More
  // specific selectors refine general ones: "select option" hides the options and "select
  // option[selected]" shows the chosen one again, just as input[type="hidden"] overrides the
  // inline-block of input. Margins in em follow the element's own font size: with a parent at
  // 16px, h1 is 32px and its margins are 0.67 * 32, about 21px.
  return R"css(
html { display: block; }
head, script, style, title, meta, link, base, template, noscript { display: none; }
body { display: block; margin: 8px; }
p, div, section, article, header, footer, nav, main, aside, address, figure, figcaption, form, fieldset,
dl, dd, dt, blockquote, center, hr, pre, ul, ol, h1, h2, h3, h4, h5, h6 { display: block; }
p, dl, blockquote, figure, ul, ol, pre { margin-top: 1em; margin-bottom: 1em; }
blockquote, figure { margin-left: 40px; margin-right: 40px; }
dd { margin-left: 40px; }
h1 { font-size: 2em; font-weight: bold; margin-top: 0.67em; margin-bottom: 0.67em; }
h2 { font-size: 1.5em; font-weight: bold; margin-top: 0.83em; margin-bottom: 0.83em; }
h3 { font-size: 1.17em; font-weight: bold; margin-top: 1em; margin-bottom: 1em; }
h4 { font-size: 1em; font-weight: bold; margin-top: 1.33em; margin-bottom: 1.33em; }
h5 { font-size: 0.83em; font-weight: bold; margin-top: 1.67em; margin-bottom: 1.67em; }
h6 { font-size: 0.67em; font-weight: bold; margin-top: 2.33em; margin-bottom: 2.33em; }
b, strong, th { font-weight: bold; }
i, em, cite, var, dfn, address { font-style: italic; }
u, ins { text-decoration: underline; }
s, strike, del { text-decoration: line-through; }
small { font-size: 0.83em; }
big { font-size: 1.17em; }
sub { vertical-align: sub; font-size: 0.83em; }
sup { vertical-align: super; font-size: 0.83em; }
pre, code, kbd, samp, tt { font-family: monospace; }
pre { white-space: pre; }
center { text-align: center; }
hr { border: 1px inset #d0d0d0; margin-top: 0.5em; margin-bottom: 0.5em; }
a:link, a { color: #1a6ed8; text-decoration: underline; cursor: pointer; }
ul, ol { padding-left: 40px; }
ul { list-style-type: disc; }
ol { list-style-type: decimal; }
ul ul { list-style-type: circle; margin-top: 0; margin-bottom: 0; }
li { display: list-item; }
img { display: inline-block; }
table { display: table; border-collapse: separate; border-spacing: 2px; }
thead { display: table-header-group; vertical-align: middle; }
tbody { display: table-row-group; vertical-align: middle; }
tfoot { display: table-footer-group; vertical-align: middle; }
tr { display: table-row; vertical-align: inherit; }
td, th { display: table-cell; vertical-align: inherit; padding: 1px; }
th { text-align: center; }
caption { display: table-caption; text-align: center; }
col { display: table-column; }
colgroup { display: table-column-group; }
input, button, select, textarea { display: inline-block; }
input, select, textarea { border: 1px solid #c8c8c8; padding: 2px 4px; }
input[type="hidden"] { display: none; }
select option { display: none; }
select option[selected] { display: inline; }
button, input[type="submit"], input[type="button"] { border: 1px solid #c8c8c8; padding: 2px 8px;
  background-color: #f0f0f0; }
br { display: block; }
)css";
}

}  // namespace web
