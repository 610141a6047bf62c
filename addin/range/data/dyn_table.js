/* The functions that the range tables call: comment boxes and table titles (showhide), the
   formula lists' pointers to their cells (mi, mo) and the reflection form (sendData). */

function showhide(id) {
  var element = document.getElementById(id);
  if (!element) return;
  element.style.visibility = element.style.visibility == "hidden" ? "visible" : "hidden";
}

var dynTableMarked = [];

function dynTableColumn(letters) {
  var n = 0;
  for (var i = 0; i < letters.length; i++) n = n * 26 + letters.charCodeAt(i) - 64;
  return n;
}

function dynTableCell(address) {
  var match = /^\$?([A-Z]+)\$?([0-9]+)$/.exec(address);
  return match ? { column: dynTableColumn(match[1]), row: parseInt(match[2], 10) } : null;
}

/* Marks the formula's list entry and the table cells of `address` ("B4" or "B2:C4"). */
function mi(element, address) {
  mo(element);
  var parts = address.split(":");
  var first = dynTableCell(parts[0]);
  var last = dynTableCell(parts.length > 1 ? parts[1] : parts[0]);
  if (!first || !last) return;
  var inputs = document.getElementsByTagName("input");
  for (var i = 0; i < inputs.length; i++) {
    var cell = dynTableCell(inputs[i].getAttribute("rng") || "");
    if (!cell || cell.row < first.row || cell.row > last.row ||
        cell.column < first.column || cell.column > last.column) continue;
    var target = inputs[i].parentNode;
    while (target && target.tagName != "TD") target = target.parentNode;
    var marked = [inputs[i]];
    if (target) marked.push(target);
    for (var k = 0; k < marked.length; k++) {
      dynTableMarked.push({ element: marked[k], color: marked[k].style.backgroundColor });
      marked[k].style.backgroundColor = "#FFFF80";
    }
  }
  dynTableMarked.push({ element: element, color: element.style.backgroundColor });
  element.style.backgroundColor = "#FFFF80";
}

function mo(element) {
  for (var i = dynTableMarked.length - 1; i >= 0; i--) {
    dynTableMarked[i].element.style.backgroundColor = dynTableMarked[i].color;
  }
  dynTableMarked = [];
}

function sendData() {
  if (document.forms["data"]) document.forms["data"].submit();
}
